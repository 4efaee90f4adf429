// The template names of every contig of an assembly, kept between calls of
// AceFile::GetContigsSharingTemplates. Asking for every contig in turn would
// otherwise rebuild the template records of the whole assembly once per
// contig; with the index a contig's records are rebuilt only when the contig
// no longer looks as it did at its last build.
#ifndef TEMPLATELINKINDEX_H
#define TEMPLATELINKINDEX_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct TemplateLinkIndex {
  // What a contig looked like when its mTemplates were last built here. A
  // contig whose name, per-read list sizes, registry sizes, record count,
  // align starts or orientations differ is built again.
  struct Stamp {
    std::string contigName;
    size_t reads = 0;
    size_t alignStarts = 0;
    size_t orientations = 0;
    size_t templateReads = 0;
    size_t readDirections = 0;
    size_t templates = 0;
    uint64_t placementHash = 0;
    bool operator==(const Stamp &other) const {
      return reads == other.reads && alignStarts == other.alignStarts &&
             orientations == other.orientations && templateReads == other.templateReads &&
             readDirections == other.readDirections && templates == other.templates &&
             placementHash == other.placementHash && contigName == other.contigName;
    }
  };

  struct ContigEntry {
    bool built = false;
    Stamp stamp;
    // Lines "ERROR: After ChooseBestTemplatePair ..." that its build wrote;
    // written again whenever the build would have been repeated.
    int irreducibleTemplates = 0;
    std::vector<int> nameIds;  // ids of the names of its records
  };

  std::vector<ContigEntry> contigs;                  // by contig index
  std::unordered_map<std::string, int> nameIds;      // template name -> id
  std::vector<std::vector<int>> contigsOfName;       // id -> contigs with a record of it
};

#endif
