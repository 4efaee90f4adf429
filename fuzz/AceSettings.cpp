// The tail-finder settings that every program linking the ACE model defines,
// at the programs' defaults.
int trimWindow = 20;
float trimHeight = 1.5;
