// Memory set-up for loading whole assemblies.
#ifndef ACEREADMEMORY_H
#define ACEREADMEMORY_H

// An assembly holds about four bytes per read base (the read qualities are
// ints) in many small heap blocks. Faulting that memory in 4 KB pages costs
// more than parsing the file, so the heap is asked to grow in large steps and
// to be backed by transparent huge pages where the system allows it. Cheap
// enough to call once per contig while the heap grows; a hint only, without
// effect on results (and without effect where the allocator is replaced).
void AdviseHugePagesForHeap();

#endif
