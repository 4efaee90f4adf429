// Ending the program from library code, on input that leaves a reader no way
// to go on. Programs get std::exit; a harness that drives the readers inside
// one long-lived process (the fuzzers, the replay tests) installs a handler
// that throws instead, so that it sees the failure and goes on.
#ifndef ENDPROGRAM_H
#define ENDPROGRAM_H

// A handler must not return: it ends the process or throws.
using EndProgramHandler = void (*)(int status);

// Installs `handler`; null restores std::exit.
void SetEndProgramHandler(EndProgramHandler handler);

// Calls the installed handler, else std::exit(status).
[[noreturn]] void EndProgram(int status);

#endif
