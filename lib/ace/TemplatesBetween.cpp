// Templates shared between contigs (a template whose two reads landed in two
// contigs links them) and the read-name tests of a contig.
#include <algorithm>
#include <string>
#include <vector>

#include "AceFile.h"
#include "ContigTemplates.h"
#include "ParseUtils.h"

namespace {

using Stamp = TemplateLinkIndex::Stamp;

Stamp StampOf(const Contig &contig) {
  Stamp stamp;
  stamp.contigName = contig.mName;
  stamp.reads = contig.mReads.size();
  stamp.alignStarts = contig.mAlignStart.size();
  stamp.orientations = contig.mComplemented.size();
  stamp.templateReads = contig.mTemplateReads.size();
  stamp.readDirections = contig.mReadDirections.size();
  stamp.templates = contig.mTemplates.size();
  // 64-bit FNV-1a over the align starts and orientations.
  const uint64_t prime = 1099511628211ull;
  uint64_t hash = 1469598103934665603ull;
  for (int start : contig.mAlignStart) hash = (hash ^ (uint32_t)start) * prime;
  for (char orientation : contig.mComplemented) hash = (hash ^ (unsigned char)orientation) * prime;
  stamp.placementHash = hash;
  return stamp;
}

int NameId(TemplateLinkIndex &index, const std::string &name) {
  auto found = index.nameIds.find(name);
  if (found != index.nameIds.end()) return found->second;
  int id = (int)index.contigsOfName.size();
  index.nameIds.emplace(name, id);
  index.contigsOfName.emplace_back();
  return id;
}

// Drops what the index knows of contig k.
void Forget(TemplateLinkIndex &index, int k) {
  TemplateLinkIndex::ContigEntry &entry = index.contigs[k];
  for (int id : entry.nameIds) {
    std::vector<int> &holders = index.contigsOfName[id];
    auto held = std::find(holders.begin(), holders.end(), k);
    if (held != holders.end()) holders.erase(held);
  }
  entry.nameIds.clear();
  entry.built = false;
}

// Leaves contig k's mTemplates as GetTemplateInfo would fill them now, with
// the same lines on standard output: a contig unchanged since its last build
// keeps its records, and its irreducible-template lines are written again.
void Refresh(AceFile &ace, TemplateLinkIndex &index, int k) {
  Contig &contig = ace[k];
  TemplateLinkIndex::ContigEntry &entry = index.contigs[k];
  if (entry.built && entry.stamp == StampOf(contig)) {
    for (int line = 0; line < entry.irreducibleTemplates; line++) ReportIrreducibleTemplate();
    return;
  }
  Forget(index, k);
  entry.irreducibleTemplates = FillTemplateRecords(contig, contig.mTemplates);
  for (const TemplateInfo &record : contig.mTemplates) {
    int id = NameId(index, record.templateName);
    entry.nameIds.push_back(id);
    index.contigsOfName[id].push_back(k);
  }
  // Taken after the build, which may add direction entries.
  entry.stamp = StampOf(contig);
  entry.built = true;
}

// Fits the index to the current number of contigs.
void FitIndex(AceFile &ace, TemplateLinkIndex &index) {
  for (size_t k = ace.size(); k < index.contigs.size(); k++) Forget(index, (int)k);
  index.contigs.resize(ace.size());
}

}  // namespace

void AceFile::GetContigsSharingTemplates(int contigIndex, std::vector<int> &sharing) {
  if (contigIndex < 0 || (size_t)contigIndex >= size()) return;
  TemplateLinkIndex &index = mTemplateLinks;
  FitIndex(*this, index);
  // Every contig's records are brought up to date, this contig's first.
  Refresh(*this, index, contigIndex);
  for (size_t k = 0; k < size(); k++) {
    if ((int)k != contigIndex) Refresh(*this, index, (int)k);
  }

  // Each other contig once per template name it shares with this one.
  std::vector<int> holders;
  for (int id : index.contigs[contigIndex].nameIds) {
    for (int k : index.contigsOfName[id]) {
      if (k != contigIndex) holders.push_back(k);
    }
  }
  std::sort(holders.begin(), holders.end());

  // The set receives a contig once per shared record, contigs in index order.
  // A repeated insertion adds nothing but may grow the table (which changes
  // its order), and only the first repetition can; so a second insertion
  // stands for all further ones.
  IntSet shared;
  for (size_t i = 0; i < holders.size();) {
    size_t next = i;
    while (next < holders.size() && holders[next] == holders[i]) next++;
    shared.insert(holders[i]);
    if (next - i > 1) shared.insert(holders[i]);
    i = next;
  }
  for (int k : shared) sharing.push_back(k);
}

// Records of `first` whose name is a template name of both contigs, in the
// set order of the shared names. Names are compared exactly, and each record
// is reported at most once (a contig holds one record per template name).
void AceFile::FindTemplatesBetween(Contig &first, Contig &second,
                                   std::vector<TemplateInfo> &found) {
  first.GetTemplateInfo(first.mTemplates);
  second.GetTemplateInfo(second.mTemplates);
  StringSet firstNames, secondNames, sharedNames;
  String2IntMap recordOf;
  for (size_t i = 0; i < first.mTemplates.size(); i++) {
    firstNames.insert(first.mTemplates[i].templateName);
    recordOf.insert(std::make_pair(first.mTemplates[i].templateName, (int)i));
  }
  for (const TemplateInfo &record : second.mTemplates) secondNames.insert(record.templateName);
  for (const std::string &name : firstNames) {
    if (secondNames.find(name) != secondNames.end()) sharedNames.insert(name);
  }
  for (const std::string &name : sharedNames) found.push_back(first.mTemplates[recordOf.find(name)->second]);
}

void AceFile::FindTemplatesBetween(int first, int second, std::vector<TemplateInfo> &found) {
  if (first < 0 || second < 0 || (size_t)first >= size() || (size_t)second >= size()) return;
  FindTemplatesBetween((*this)[first], (*this)[second], found);
}

int Contig::CountReadsMatching(std::string pattern) {
  int count = 0;
  for (const Sequence &read : mReads) {
    if (Contains(read.mName, pattern)) count++;
  }
  return count;
}

bool Contig::AllReadsMatch(std::string pattern) {
  return CountReadsMatching(pattern) == (int)mReads.size();
}

bool Contig::NoReadsMatch(std::string pattern) { return CountReadsMatching(pattern) == 0; }
