// Turns scaffolds and unscaffolded contigs into output sequences and qualities.
#include <climits>
#include <iostream>

#include "OutOfMemory.h"
#include "ScafJoin.h"

namespace {

// Appends `count` copies of `base` to the sequence and as many zero qualities.
void AppendFill(Sequence &seq, SequenceQuality &qual, int count, char base) {
  // A zero or negative count, as -X 0 gives, appends nothing to either the sequence or the
  // qualities.
  if (count <= 0) return;
  seq.mBases.insert(seq.mBases.end(), static_cast<size_t>(count), base);
  qual.mValues.insert(qual.mValues.end(), static_cast<size_t>(count), 0);
}

// Layout positions are ints: a scaffold that would reach beyond them is refused.
bool TooLong(const Scaffold &scaffold, const char *what, long long size) {
  if (size <= INT_MAX) return false;
  // Standard output is flushed first so that the progress already written there reaches its stream
  // before this error does.
  std::cout.flush();
  std::cerr << "ERROR: scaffold " << scaffold.mName << " has " << what << " of " << size
            << " bases, more than " << INT_MAX << ".\n";
  return true;
}

}  // namespace

bool GetContigSequence(AceFile &ace, const std::string &name, Sequence &seq,
                       SequenceQuality &qual) {
  // Only an exact name is looked up here; when none matches, every contig name in the ace file is
  // listed and the caller gets false with seq and qual untouched.
  const int index = GetContigNum(ace, name);
  if (index < 0) {
    std::cout << "ERROR:  Didn't find " << name << "\n";
    for (Contig &contig : ace) std::cout << "\t" << contig.mName << "\n";
    return false;
  }
  Contig &contig = ace[index];
  seq.mName = contig.mName;
  // A contig with either trim negative yields its name and no bases, yet still counts as found.
  if (contig.mTrimStart < 0 || contig.mTrimEnd < 0) return true;
  // Never read past the consensus or its quality list, whatever the trims say.
  const long long last = std::min<long long>(contig.mTrimEnd,
                                             static_cast<long long>(contig.mBases.size()) - 1);
  const std::vector<int> &values = contig.mConsensusQuality.mValues;
  // Trims are inclusive: mTrimStart 10 and mTrimEnd 19 take up to ten positions, fewer once '*'
  // pads are dropped; each kept base takes the quality at the same padded position, or 0 past the
  // end of the quality list.
  for (long long p = contig.mTrimStart; p <= last; ++p) {
    const char base = contig.mBases[p];
    if (base == '*') continue;
    seq.mBases.push_back(base);
    qual.mValues.push_back(p < static_cast<long long>(values.size()) ? values[p] : 0);
  }
  return true;
}

bool GetScaffoldSeq(Scaffold &scaffold, AceFile &ace, Sequence &seq, SequenceQuality &qual,
                    Scaffold &out, BuiltContigLines &lines) {
  // Names are set first so that a scaffold refused below still yields a named, empty sequence and
  // quality, while out stays empty.
  seq.mName = scaffold.mName;
  qual.mName = scaffold.mName;
  if (!ScaffoldMeetsCriteria(scaffold)) {
    if (OptDebug) std::cout << "Scaffold " << scaffold.mName << "\tdoes not meet criteria.\n";
    return true;
  }
  if (OptDebug) std::cout << "\nScaffold " << scaffold.mName << "\n";
  out.mName = scaffold.mName;
  out.mSize = scaffold.mSize;
  long long pos = 0;
  StringSet placedNames;
  // Positions in out are rebuilt from zero along the built sequence, while gap sizes come from the
  // graph's own positions of neighbouring contigs.
  for (size_t k = 0; k < scaffold.size(); ++k) {
    const ScaffoldContig &contig = scaffold[k];
    Sequence cs;
    SequenceQuality cq;
    // A contig that cannot be found by exact name is still placed, with no bases; a name placed
    // twice is recorded but placed again.
    if (!GetContigSequence(ace, contig.mName, cs, cq))
      lines.foundOnlyByPart.Add(contig.mName);
    else if (!placedNames.insert(contig.mName).second)
      lines.repeated.Add(contig.mName);
    if (contig.mOrientation == '-') {
      cs.ReverseComplement();
      cq.Reverse();
    }
    const long long length = static_cast<long long>(cs.mBases.size());
    if (TooLong(scaffold, "a length", pos + length)) return false;
    ScaffoldContig placed;
    placed.mName = contig.mName;
    placed.mStart = static_cast<int>(pos);
    // Inclusive end: a 500-base contig at pos 0 spans 0 to 499; an empty contig gets an end one
    // before its start.
    placed.mEnd = static_cast<int>(pos + length - 1);
    placed.mOrientation = contig.mOrientation;
    out.push_back(placed);
    pos += length;
    if (OptDebug)
      std::cout << "Contig: " << cs.mName << "\t" << length << "\t" << contig.mOrientation
                << "\n";
    seq.Concatenate(cs);
    qual.Concatenate(cq);
    if (k + 1 < scaffold.size()) {
      // The gap is the next contig's graph start minus this contig's graph end: end 1000 and next
      // start 1300 give 300, widened to OptMinN when smaller (20 becomes 50), or OptMinN always
      // under -F.
      const long long gap = static_cast<long long>(scaffold[k + 1].mStart) - contig.mEnd;
      long long count = OptFixedN ? OptMinN : std::max<long long>(gap, OptMinN);
      // A negative count would move the layout back while the sequence gains nothing;
      // treat it as no gap so the layout always matches the sequence.
      if (count < 0) count = 0;
      if (TooLong(scaffold, "a gap", count) || TooLong(scaffold, "a length", pos + count))
        return false;
      if (OptDebug) std::cout << "NNN * " << count << "\n";
      pos += count;
      // The cast holds because TooLong has just kept count within int.
      AppendFill(seq, qual, static_cast<int>(count), 'N');
    }
  }
  if (OptDebug) std::cout << "EndOfScaffold\n\n";
  return true;
}

bool AddAllScaffoldSequences(ScaffoldGraph &graph, AceFile &ace, SequenceVector &seqs,
                             SequenceQualityVector &quals, ScaffoldGraph &goodGraph,
                             BuiltContigLines &lines) {
  // In single-sequence mode every scaffold goes into one entry, so the vectors hold exactly one
  // entry from here on.
  if (OptSingleSequence) {
    seqs.resize(1);
    quals.resize(1);
  }
  std::cout << "Graph.size=" << graph.size() << "\n\n";
  for (size_t i = 0; i < graph.size(); ++i) {
    Sequence s;
    SequenceQuality q;
    Scaffold out;
    SetTask("building scaffold " + graph[i].mName);
    // A length beyond int stops all building; a scaffold that fails the criteria still returns
    // true and adds an empty piece.
    if (!GetScaffoldSeq(graph[i], ace, s, q, out, lines)) return false;
    if (OptSingleSequence) {
      seqs[0].Concatenate(s);
      quals[0].Concatenate(q);
      if (OptDebug) std::cout << "\n" << s.mName << "\t" << s.mBases.size() << "\n";
      // X fill goes between scaffolds, never after the last one, and also beside the empty pieces
      // of refused scaffolds.
      if (i + 1 < graph.size()) {
        if (OptDebug) std::cout << "XXX " << OptNumX << "\n";
        AppendFill(seqs[0], quals[0], OptNumX, 'X');
      }
    } else {
      if (OptDebug) std::cout << s.mName << "\t" << s.mBases.size() << "\n";
      seqs.push_back(s);
      quals.push_back(q);
    }
    // goodGraph gets one entry per scaffold in graph order, an empty one for each refused
    // scaffold.
    goodGraph.push_back(out);
  }
  return true;
}

void AddAllUnscaffoldedContigs(ScaffoldGraph &graph, AceFile &ace, SequenceVector &seqs,
                               SequenceQualityVector &quals) {
  if (OptDebug) std::cout << "--------\n";
  // Only with -U are unscaffolded contigs added; the separator line prints in debug mode either
  // way.
  if (!OptIncludeCriteriaUnscaffolded) return;
  std::vector<std::string> names;
  GetUnscaffoldedNames(names, graph, ace);
  for (const std::string &name : names) AddContig(name, ace, seqs, quals);
}

void AddContig(const std::string &name, AceFile &ace, SequenceVector &seqs,
               SequenceQualityVector &quals) {
  if (OptSingleSequence) {
    if (seqs.empty()) seqs.resize(1);
    if (quals.empty()) quals.resize(1);
    // In single-sequence mode each unscaffolded contig is preceded by X fill, even when the contig
    // itself is then rejected by size or by its reads.
    AppendFill(seqs.back(), quals.back(), OptNumX, 'X');
  } else {
    // The number is the index the new entry takes in seqs; the entry is added even when the contig
    // below is rejected, and then stays empty.
    const std::string entryName = "UnscaffoldedContig" + std::to_string(seqs.size());
    seqs.emplace_back();
    quals.emplace_back();
    seqs.back().mName = entryName;
    quals.back().mName = entryName;
  }
  Sequence &target = seqs.back();
  SequenceQuality &targetQual = quals.back();
  const int index = GetContigNum(ace, name);
  // A contig missing from the ace file is not treated as all traces; GetContigSequence then
  // reports it and it contributes no bases.
  const bool allTraces = index >= 0 && ace[index].AllReadsMatch("gnl|ti|");
  Sequence cs;
  SequenceQuality cq;
  GetContigSequence(ace, name, cs, cq);
  // Compared as unsigned numbers: a negative minimum rejects every contig.
  if (cs.mBases.size() >= static_cast<size_t>(static_cast<unsigned>(OptMinContigSize)) &&
      !allTraces) {
    target.mBases.insert(target.mBases.end(), cs.mBases.begin(), cs.mBases.end());
    targetQual.mValues.insert(targetQual.mValues.end(), cq.mValues.begin(), cq.mValues.end());
    if (OptDebug) std::cout << name << "\t" << cs.mBases.size() << "\n";
  }
}
