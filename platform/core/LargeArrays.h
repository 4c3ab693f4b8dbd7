#pragma once

namespace qel {

// Makes the C library map every allocation of a megabyte or more on its own, for the whole process; called once at
// each program's start.
//
// A document's text and Qt's tables of its blocks and fragments are arrays that grow by doubling. Once a large block
// was given back, the C library raises the size from which it maps memory of its own and takes such arrays from its
// heap, where each doubling copies the whole array. Mapped, an array grows in place. Measured with bench_document
// (BM_DocumentOpenUntilIdle/50: a generated 50 MB document opened in a shown window until its layout is done, two runs
// each, QEL_BENCH_HEAP_ARRAYS=1 for the C library's own setting): 27-31 s of processor time with this setting, 37-40 s
// without it.
void mapLargeArrays();

} // namespace qel
