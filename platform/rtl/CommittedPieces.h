#pragma once
// A committed file read back in pieces, for a caller that passes its bytes on (to the database) without
// holding them whole: each piece is handed over as it is read, and the end tells whether the pieces
// were the bytes committed.
//
//   TLargeObject lo;
//   if (!ReadCommittedPieces(written, [&](const char* data, qsizetype n) { lo.Write(data, n); }))
//     ... the file was changed: drop what was handed over ...
#include <QtGlobal>
#include <functional>

#include "platform/rtl/AtomicFile.h"

namespace korva::rtl {

// The largest piece handed over (and the buffer it is read into).
inline constexpr qsizetype kCommittedPieceSize = 1024 * 1024;

using CommittedPieceSink = std::function<void(const char* data, qsizetype size)>;

// Reads the file at `written.Path` in order, handing every piece read (at most kCommittedPieceSize
// bytes, never empty) to `sink`, and tells whether they were exactly the bytes committed (size and
// digest). False, with nothing or only part of the file handed over, when the run committed nothing,
// when the file is gone or cannot be read, or when it has another size; false after the last piece
// when it holds other bytes of the same size. What `sink` raises is raised again.
bool ReadCommittedPieces(const WrittenFile& written, const CommittedPieceSink& sink);

} // namespace korva::rtl
