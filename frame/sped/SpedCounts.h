#pragma once
// Where a run keeps the line count of each register for block 9. The run stores a register's count
// once, after its family (closers and 9001 when written); block 9 writes one 9900 line per listed row.
//
//   MemoryCounts         in the run, listed in the order stored (the layout's file order): ECD, ECF.
//   ScratchCounts(2)     rows (CHAVE, CARACTER = code, NUMERO = count) of the session's CLAUSULA_IN,
//                        listed by a query of the layout (columns REG_BLC, QTD_REG_BLC): the EFD files.
#include <QString>
#include <utility>
#include <vector>

#include <QtGlobal>

namespace korva::sped {

class SpedRun;

using CountRows = std::vector<std::pair<QString, qint64>>;

class SpedCountStore {
public:
  virtual ~SpedCountStore() = default;
  // At the start of every run.
  virtual void Reset(SpedRun& run) = 0;
  virtual void Store(SpedRun& run, const QString& code, qint64 count) = 0;
  // The rows of block 9: registers with a count above 0, in the file's order of 9900 lines.
  virtual CountRows List(SpedRun& run) = 0;
};

class MemoryCounts : public SpedCountStore {
public:
  void Reset(SpedRun&) override { rows_.clear(); }
  void Store(SpedRun&, const QString& code, qint64 count) override { rows_.emplace_back(code, count); }
  CountRows List(SpedRun&) override;

private:
  CountRows rows_;
};

// The key is cleared by the layout's start keys, not by the store.
class ScratchCounts : public SpedCountStore {
public:
  explicit ScratchCounts(int key, const QString& listQuery = QStringLiteral("Q_Registro9900"))
      : key_(key), query_(listQuery) {}
  void Reset(SpedRun&) override {}
  void Store(SpedRun& run, const QString& code, qint64 count) override;
  CountRows List(SpedRun& run) override;

private:
  int key_;
  QString query_;
};

} // namespace korva::sped
