// SPDX-License-Identifier: MIT
// Memory about to be written whole, backed by the kernel in one call: fresh pages (a new
// image, a window's shared pixels) otherwise cost a page fault each as they are first
// touched.
#pragma once

#include <cstddef>

// The pages that hold [pBegin, pBegin + nBytes) made present and writable; where the kernel
// cannot, or the range is not mapped, nothing happens and the first writes fault as ever.
void PreparePagesForWriting(void* pBegin, std::size_t nBytes);
