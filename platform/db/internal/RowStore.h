#pragma once
// The records of a data set in a compact form: each record one image of bytes, laid out by the data
// set's fields.
//
//   [flags: 1 byte] [null bits: 1 per field] [one slot per field] [the texts and bytes, one after another]
//
// A slot is fixed-width binary: integers 4 bytes, large integers and floats 8, booleans 1, dates their
// day number (4), date-times 8 (the local date and time as read, or an instant); a text or binary
// field's slot holds where its bytes end (they begin where the previous such field's end). Texts are
// kept in UTF-8 as the server sends them. A value that no slot keeps exactly (a variant of another
// kind than its field's, a date-time of another zone, a text that is no valid UTF-16) and a text or
// binary value of more than 64 KiB (a stored file) are kept as the variant itself, beside the image,
// so that a large value is never copied into it.
//
// Images read from the server are laid one after another in large blocks, freed together; an image
// made from values (an edit, an insert, a copy) is an allocation of its own, freed by release().
// Every value comes back as the variant the data set held before the compact form: the same type
// and the same value.
#include <cstdint>
#include <libpq-fe.h>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/db/Field.h"
#include "platform/db/Variant.h"

namespace korva::db {

class RowStore {
public:
  using Image = std::uint8_t*;

  RowStore();
  ~RowStore();
  RowStore(const RowStore&) = delete;
  RowStore& operator=(const RowStore&) = delete;

  // A new layout; every image made before is freed.
  void reset(const std::vector<TFieldType>& types);
  // Frees every image, keeping the layout.
  void clear();
  int fieldCount() const { return int(fields_.size()); }

  // The image of row `row` of a server result (its values as PgToVariant reads them).
  Image addResultRow(const PGresult* result, int row);
  // An image of the values (one per field).
  Image make(const std::vector<Variant>& values);
  // Writes the values over `image` when their image takes its size; false (image unchanged) otherwise.
  bool rewrite(Image image, const std::vector<Variant>& values);
  Image copy(const std::uint8_t* image);
  // Frees an image made from values; an image read from the server stays until clear().
  void release(Image image);

  Variant value(const std::uint8_t* image, int field) const;
  bool isNull(const std::uint8_t* image, int field) const;
  std::vector<Variant> values(const std::uint8_t* image) const;
  std::size_t size(const std::uint8_t* image) const;

  // Bytes held by the images and their blocks.
  qint64 bytes() const;

private:
  enum Kind : std::uint8_t { kText, kBytes, kInt32, kInt64, kFloat, kBool, kDate, kDateTime };
  struct Slot {
    Kind kind;
    TFieldType type;
    std::uint32_t offset;   // of the slot in the image
    int previousVar;        // the text or binary field before this one (-1: none)
  };
  struct Encoded;

  void encode(const std::vector<Variant>& values, Encoded& out) const;
  Image place(const Encoded& e, bool own);
  static void shrink(Encoded& e);
  std::uint8_t* allocateInBlock(std::size_t size);
  std::uint32_t varBegin(const std::uint8_t* image, int field) const;
  const Variant* overflow(const std::uint8_t* image, int field) const;

  std::vector<Slot> fields_;
  std::uint32_t nullBytes_ = 0;
  std::uint32_t fixedEnd_ = 1;  // where the texts begin
  int lastVar_ = -1;
  std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
  std::size_t blockUsed_ = 0, blockSize_ = 0;
  qint64 blockBytes_ = 0, ownBytes_ = 0;
  std::unordered_set<Image> own_;
  std::unordered_map<const std::uint8_t*, std::vector<std::pair<int, Variant>>> overflow_;
};

} // namespace korva::db
