#include "platform/db/internal/RowStore.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Format.h"
#include "platform/db/internal/PgValue.h"

namespace korva::db {

namespace {

constexpr std::uint8_t kOwn = 1;       // an allocation of its own
constexpr std::uint8_t kOverflow = 2;  // some value is kept beside the image
constexpr std::size_t kBlock = std::size_t(1) << 20;
// A text or binary value longer than this is kept as its own variant (shared, not copied into the image).
constexpr qsizetype kInline = 64 * 1024;
// A scratch image grown past this is given back after use.
constexpr std::size_t kScratch = std::size_t(1) << 20;
constexpr qint64 kDayMs = 86400000;
constexpr qint64 kUnixEpochDay = 2440588;  // 1970-01-01
// Date-times keep one bit for their form, so their milliseconds stay within 62 bits.
constexpr qint64 kMaxMs = qint64(1) << 61;

template <class T>
T load(const std::uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class T>
void store(std::uint8_t* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// A date-time: the local date and time as read (form 0, shown as the local clock shows them), or an
// instant (form 1, shown in local time).
qint64 wallForm(qint64 day, int msOfDay) { return (day * kDayMs + msOfDay) * 2; }
qint64 instantForm(qint64 ms) { return ms * 2 + 1; }

QDateTime dateTimeOf(qint64 v) {
  const qint64 x = v >> 1;
  if (v & 1) return QDateTime::fromMSecsSinceEpoch(x);
  qint64 day = x / kDayMs;
  qint64 ms = x % kDayMs;
  if (ms < 0) {
    ms += kDayMs;
    --day;
  }
  const QDate date = QDate::fromJulianDay(day);
  return ms == 0 ? LocalMidnight(date) : MakeDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

}  // namespace

struct RowStore::Encoded {
  std::vector<std::uint8_t> bytes;
  std::vector<std::pair<int, Variant>> overflow;
  QByteArray text;  // a value's bytes while it is written
};

RowStore::RowStore() = default;

RowStore::~RowStore() { clear(); }

void RowStore::reset(const std::vector<TFieldType>& types) {
  clear();
  fields_.clear();
  fields_.reserve(types.size());
  nullBytes_ = std::uint32_t((types.size() + 7) / 8);
  std::uint32_t at = 1 + nullBytes_;
  lastVar_ = -1;
  for (size_t i = 0; i < types.size(); ++i) {
    Slot s{kText, types[i], at, lastVar_};
    switch (types[i]) {
      case ftString: case ftMemo: case ftUnknown: s.kind = kText; break;
      case ftBlob: s.kind = kBytes; break;
      case ftInteger: case ftSmallint: s.kind = kInt32; break;
      case ftLargeint: s.kind = kInt64; break;
      case ftFloat: case ftBCD: s.kind = kFloat; break;
      case ftBoolean: s.kind = kBool; break;
      case ftDate: s.kind = kDate; break;
      case ftDateTime: s.kind = kDateTime; break;
    }
    switch (s.kind) {
      case kText: case kBytes: case kInt32: case kDate: at += 4; break;
      case kInt64: case kFloat: case kDateTime: at += 8; break;
      case kBool: at += 1; break;
    }
    if (s.kind == kText || s.kind == kBytes) lastVar_ = int(i);
    fields_.push_back(s);
  }
  fixedEnd_ = at;
}

void RowStore::clear() {
  for (Image own : own_) delete[] own;
  own_.clear();
  ownBytes_ = 0;
  blocks_.clear();
  blockUsed_ = blockSize_ = 0;
  blockBytes_ = 0;
  overflow_.clear();
}

std::uint32_t RowStore::varBegin(const std::uint8_t* image, int field) const {
  const int prev = fields_[size_t(field)].previousVar;
  return prev < 0 ? fixedEnd_ : load<std::uint32_t>(image + fields_[size_t(prev)].offset);
}

std::size_t RowStore::size(const std::uint8_t* image) const {
  return lastVar_ < 0 ? fixedEnd_ : load<std::uint32_t>(image + fields_[size_t(lastVar_)].offset);
}

qint64 RowStore::bytes() const { return blockBytes_ + ownBytes_; }

// ---- writing

void RowStore::encode(const std::vector<Variant>& values, Encoded& e) const {
  e.bytes.assign(fixedEnd_, 0);
  e.overflow.clear();
  for (size_t i = 0; i < fields_.size(); ++i) {
    const Slot& s = fields_[i];
    const Variant& v = i < values.size() ? values[i] : Variant();
    std::uint8_t* slot = nullptr;
    bool kept = false;  // written into its slot
    const int t = v.typeId();
    if (!v.isValid()) {
      e.bytes[1 + i / 8] |= std::uint8_t(1u << (i % 8));
      kept = true;
    } else if (!v.isNull()) {
      slot = e.bytes.data() + s.offset;
      switch (s.kind) {
        case kText:
          if (t == QMetaType::QString) {
            const QString text = v.toString();
            if (text.size() <= kInline && text.isValidUtf16()) {
              e.text = text.toUtf8();
              kept = e.text.size() <= kInline;
            }
          }
          break;
        case kBytes:
          if (t == QMetaType::QByteArray && v.toByteArray().size() <= kInline) {
            e.text = v.toByteArray();
            kept = true;
          }
          break;
        case kInt32:
          if (t == QMetaType::Int) { store(slot, std::int32_t(v.toInt())); kept = true; }
          break;
        case kInt64:
          if (t == QMetaType::LongLong) { store(slot, std::int64_t(v.toLongLong())); kept = true; }
          break;
        case kFloat:
          if (t == QMetaType::Double) { store(slot, v.toDouble()); kept = true; }
          break;
        case kBool:
          if (t == QMetaType::Bool) { *slot = v.toBool() ? 1 : 0; kept = true; }
          break;
        case kDate:
          if (t == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            const qint64 day = dt.date().toJulianDay();
            if (dt.isValid() && dt.timeSpec() == Qt::LocalTime && day >= INT32_MIN && day <= INT32_MAX &&
                dt == LocalMidnight(dt.date())) {
              store(slot, std::int32_t(day));
              kept = true;
            }
          }
          break;
        case kDateTime:
          if (t == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            const qint64 ms = dt.toMSecsSinceEpoch();
            if (dt.isValid() && dt.timeSpec() == Qt::LocalTime && ms > -kMaxMs && ms < kMaxMs) {
              store(slot, instantForm(ms));
              kept = true;
            }
          }
          break;
      }
    }
    if (!kept) e.overflow.emplace_back(int(i), v);
    if (s.kind == kText || s.kind == kBytes) {
      if (kept && slot) e.bytes.insert(e.bytes.end(), e.text.cbegin(), e.text.cend());
      store(e.bytes.data() + s.offset, std::uint32_t(e.bytes.size()));
    }
  }
}

RowStore::Image RowStore::place(const Encoded& e, bool own) {
  const std::size_t n = e.bytes.size();
  Image image = own ? new std::uint8_t[n] : allocateInBlock(n);
  std::memcpy(image, e.bytes.data(), n);
  image[0] = std::uint8_t((own ? kOwn : 0) | (e.overflow.empty() ? 0 : kOverflow));
  if (own) {
    own_.insert(image);
    ownBytes_ += qint64(n);
  }
  if (!e.overflow.empty()) overflow_[image] = e.overflow;
  return image;
}

void RowStore::shrink(Encoded& e) {
  e.overflow.clear();
  e.text.clear();
  if (e.bytes.capacity() > kScratch) std::vector<std::uint8_t>().swap(e.bytes);
}

std::uint8_t* RowStore::allocateInBlock(std::size_t n) {
  if (blocks_.empty() || blockUsed_ + n > blockSize_) {
    blockSize_ = std::max(kBlock, n);
    blocks_.push_back(std::make_unique<std::uint8_t[]>(blockSize_));
    blockBytes_ += qint64(blockSize_);
    blockUsed_ = 0;
  }
  std::uint8_t* p = blocks_.back().get() + blockUsed_;
  blockUsed_ += n;
  return p;
}

RowStore::Image RowStore::addResultRow(const PGresult* r, int row) {
  thread_local Encoded e;
  e.bytes.assign(fixedEnd_, 0);
  e.overflow.clear();
  for (size_t i = 0; i < fields_.size(); ++i) {
    const Slot& s = fields_[i];
    const int col = int(i);
    std::uint8_t* slot = e.bytes.data() + s.offset;
    const bool null = PQgetisnull(r, row, col);
    const char* data = null ? nullptr : PQgetvalue(r, row, col);
    const int len = null ? 0 : PQgetlength(r, row, col);
    bool isNullValue = null;
    switch (s.kind) {
      case kText:
        // An empty text is Null, as the system's database has it.
        if (!null && len == 0 && s.type != ftUnknown) isNullValue = true;
        if (len > kInline) e.overflow.emplace_back(col, Variant(QString::fromUtf8(data, len)));
        else if (!isNullValue) e.bytes.insert(e.bytes.end(), data, data + len);
        break;
      case kBytes:
        if (!null) {
          QByteArray b = PgToBytes(data, len);
          if (b.size() > kInline) e.overflow.emplace_back(col, Variant(std::move(b)));
          else e.bytes.insert(e.bytes.end(), b.cbegin(), b.cend());
        }
        break;
      case kInt32:
        if (!null) store(slot, std::int32_t(PgToInt64(data, len)));
        break;
      case kInt64:
        if (!null) store(slot, std::int64_t(PgToInt64(data, len)));
        break;
      case kFloat:
        if (!null) store(slot, PgToDouble(data, len));
        break;
      case kBool:
        if (!null) *slot = len > 0 && (data[0] == 't' || data[0] == '1') ? 1 : 0;
        break;
      case kDate:
      case kDateTime: {
        if (null) break;
        PgDateParts p;
        if (!PgDateTimeParts(data, len, s.kind == kDate, p) || !p.Date.isValid()) {
          isNullValue = true;
          break;
        }
        const qint64 day = p.Date.toJulianDay();
        if (s.kind == kDate && day >= INT32_MIN && day <= INT32_MAX) {
          store(slot, std::int32_t(day));
        } else if (s.kind == kDateTime && p.Time.isValid() == p.Timed && day > -kMaxMs / kDayMs &&
                   day < kMaxMs / kDayMs) {
          const qint64 ms = p.Timed ? p.Time.msecsSinceStartOfDay() : 0;
          store(slot, p.Zoned ? instantForm((day - kUnixEpochDay) * kDayMs + ms - qint64(p.OffsetSeconds) * 1000)
                              : wallForm(day, int(ms)));
        } else {
          const Variant v = PgToVariant(data, len, s.type);
          if (VarIsNull(v)) isNullValue = true;
          else e.overflow.emplace_back(col, v);
        }
        break;
      }
    }
    if (isNullValue) e.bytes[1 + i / 8] |= std::uint8_t(1u << (i % 8));
    if (s.kind == kText || s.kind == kBytes) store(e.bytes.data() + s.offset, std::uint32_t(e.bytes.size()));
  }
  Image image = place(e, false);
  shrink(e);
  return image;
}

RowStore::Image RowStore::make(const std::vector<Variant>& values) {
  thread_local Encoded e;
  encode(values, e);
  Image image = place(e, true);
  shrink(e);
  return image;
}

bool RowStore::rewrite(Image image, const std::vector<Variant>& values) {
  thread_local Encoded e;
  encode(values, e);
  const bool fits = !(image[0] & kOverflow) && e.overflow.empty() && e.bytes.size() == size(image);
  if (fits) {
    const std::uint8_t flags = image[0];
    std::memcpy(image, e.bytes.data(), e.bytes.size());
    image[0] = flags;
  }
  shrink(e);
  return fits;
}

RowStore::Image RowStore::copy(const std::uint8_t* image) {
  const std::size_t n = size(image);
  Image out = new std::uint8_t[n];
  std::memcpy(out, image, n);
  out[0] = std::uint8_t(kOwn | (image[0] & kOverflow));
  own_.insert(out);
  ownBytes_ += qint64(n);
  if (image[0] & kOverflow) overflow_[out] = overflow_.at(image);
  return out;
}

void RowStore::release(Image image) {
  if (!image || !(image[0] & kOwn)) return;
  if (image[0] & kOverflow) overflow_.erase(image);
  if (own_.erase(image) == 0) return;
  ownBytes_ -= qint64(size(image));
  delete[] image;
}

// ---- reading

const Variant* RowStore::overflow(const std::uint8_t* image, int field) const {
  if (!(image[0] & kOverflow)) return nullptr;
  const auto it = overflow_.find(image);
  if (it == overflow_.end()) return nullptr;
  for (const auto& [f, v] : it->second)
    if (f == field) return &v;
  return nullptr;
}

bool RowStore::isNull(const std::uint8_t* image, int field) const {
  if (image[1 + field / 8] & (1u << (field % 8))) return true;
  if (const Variant* v = overflow(image, field)) return VarIsNull(*v);
  return false;
}

Variant RowStore::value(const std::uint8_t* image, int field) const {
  if (image[1 + field / 8] & (1u << (field % 8))) return Variant();
  if (const Variant* v = overflow(image, field)) return *v;
  const Slot& s = fields_[size_t(field)];
  const std::uint8_t* slot = image + s.offset;
  switch (s.kind) {
    case kText: {
      const std::uint32_t begin = varBegin(image, field);
      const std::uint32_t end = load<std::uint32_t>(slot);
      return Variant(QString::fromUtf8(reinterpret_cast<const char*>(image + begin), qsizetype(end - begin)));
    }
    case kBytes: {
      const std::uint32_t begin = varBegin(image, field);
      const std::uint32_t end = load<std::uint32_t>(slot);
      return Variant(QByteArray(reinterpret_cast<const char*>(image + begin), qsizetype(end - begin)));
    }
    case kInt32: return Variant(int(load<std::int32_t>(slot)));
    case kInt64: return Variant(qlonglong(load<std::int64_t>(slot)));
    case kFloat: return Variant(load<double>(slot));
    case kBool: return Variant(*slot != 0);
    case kDate: return Variant(LocalMidnight(QDate::fromJulianDay(load<std::int32_t>(slot))));
    case kDateTime: return Variant(dateTimeOf(load<std::int64_t>(slot)));
  }
  return Variant();
}

std::vector<Variant> RowStore::values(const std::uint8_t* image) const {
  std::vector<Variant> out;
  out.reserve(fields_.size());
  for (int i = 0; i < fieldCount(); ++i) out.push_back(value(image, i));
  return out;
}

} // namespace korva::db
