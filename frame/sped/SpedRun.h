#pragma once
// One run of a SPED file over a layout table: the blocks in order, each opened (its opener's line
// from its query, with the movement bound) and closed by the engine; every register line through the
// line writer; the register, block and file line counts; the count store and block 9; the scratch
// keys and pre-passes; the after-file step; the failure guard.
//
//   SpedRun run(layout, path);
//   run.SetValue("codigo_empresa", 1);
//   run.Execute();
//
// A file kind specialises it (its run values in Begin, what it reads before the file closes in
// BeforeClose, what it shows after a complete run in Completed) and may replace the count store, the
// after-file step and the failure text. It hands the run its family's named hooks (SetHooks), which
// the layout's steps, gates, bindings and register slots call by name.
//
// A register's line takes its form from the register (LineForm): its first fields in the layout's line
// mode, the fields up to the end marker, its listed columns untrimmed, or composed by its hooks; a
// register marked LineWithoutRow writes a line of empty fields when its query has no row. With the
// layout's BatchFeeds (its speed policy) the scratch rows of the pre-passes are held while a pre-pass's
// top query is open and sent before any query of a pre-pass opens.
//
// The file is written under a temporary name beside the target (korva::rtl::AtomicFile) and moved into
// place only when the run succeeds: on any failure the temporary file is discarded, the failure text
// shown and the failure goes on; the target stays as it was.
//
// A merged child is read from one query, in step with its parent's rows. The query returns the
// child rows of one opening of the parent's query (its bindings are evaluated on the row above the
// parent), ordered by the key. The run fails, naming the register, when the child's keys go
// backwards, when the parent's keys go backwards or repeat, when a child key is not of the type of
// the parent's (a text against a number), and when a child row matches no parent row (an orphan:
// its SQL selects rows the parent's does not). Keys compare as numbers, as dates, or as texts in
// code-point order (COLLATE "C" in the SQL); Null last.
//
// Every query runs on the connection "Data_Base". A query is prepared once in the run per name and
// mode (streamed or held), so that a pre-pass and a block may share a query name in two modes.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "frame/sped/SpedCounts.h"
#include "frame/sped/SpedHooks.h"
#include "frame/sped/SpedLayout.h"
#include "frame/sped/SpedTree.h"
#include "platform/db/Variant.h"
#include "platform/rtl/AtomicFile.h"

class TDataSet;
class TQuery;
class TTextFile;

namespace korva::sped {

class SpedRun {
public:
  SpedRun(const SpedLayout& layout, const QString& path);
  virtual ~SpedRun();
  SpedRun(const SpedRun&) = delete;
  SpedRun& operator=(const SpedRun&) = delete;

  // The whole run (see above).
  void Execute();

  const SpedLayout& Layout() const { return layout_; }
  const SpedTree& Tree() const { return tree_; }
  const QString& Path() const { return path_; }

  // ---- parts a file kind or a test may replace (before Execute) --------------------------------
  void SetCountStore(std::unique_ptr<SpedCountStore> store);
  SpedCountStore& CountStore() { return *store_; }
  // Shown (information, OK) when a run fails, before the failure goes on; empty: nothing shown.
  QString FailureText;
  // The verb of the output file's failure texts ("criar" or "gravar").
  korva::rtl::AtomicFile::Wording FileWording = korva::rtl::AtomicFile::Wording::Write;
  // After the text file is closed and before it is moved into place, with the temporary path: the
  // line-total pass, a digest of the written bytes. It rewrites the temporary file in place (the same
  // file, not one renamed over it). A failure here fails the run.
  std::function<void(SpedRun&, const QString& tempPath)> AfterFile;
  // Called every few hundred lines, so that the window lets its messages through.
  std::function<void()> Pulse;
  // The named hooks of the layout's family (SpedHooks::Caller); without them a named hook raises.
  void SetHooks(std::unique_ptr<SpedHookCaller> hooks);

  // ---- what registers, gates and hooks use ------------------------------------------------------

  // Run values, by name in any letter case: the inputs of the run, kept from one Execute to the next
  // (a file kind sets its own in Begin). Value raises for a name never set.
  Variant Value(const QString& name) const;
  bool HasValue(const QString& name) const;
  void SetValue(const QString& name, const Variant& value);
  // The run values every file kind binds: codigo_empresa, data_inicial and data_final.
  void SetCompanyPeriod(const Variant& company, const QDate& first, const QDate& last);
  // Numbers kept while the run goes (the last-note marker, the inventory total ...), 0 until set in
  // this run.
  double Number(const QString& name) const;
  void SetNumber(const QString& name, double value);
  void AddNumber(const QString& name, double value);

  // A field of the current row of the register in hand: for a gate or a binding of a child, its
  // parent's row; for feeds, Compose and AfterRow, the register's own row. Null when no row.
  Variant Row(const QString& field) const;
  // A field of the current row of a register's query (opened when needed), e.g. Field("0000", "UF").
  Variant Field(const QString& code, const QString& field);
  // Whether a register's query has a row. A register at the top of its block is opened now with its
  // bindings when it is not open; its family then walks it from that first row. A code the layout
  // does not have counts as no row.
  bool HasRows(const QString& code);
  bool HasRows(const QStringList& codes);  // any of them; every one is opened
  // The query of a register, open on its current row (opened when needed, as HasRows).
  TQuery& Open(const QString& code);

  // A query of the layout by name (its SQL read through the folder chain); not opened.
  TQuery& Query(const QString& name, bool streaming = true);
  // A query of the layout opened with its parameters bound (explicit bindings, then run values).
  TQuery& OpenQuery(const QString& name, const std::vector<Binding>& bindings = {}, bool streaming = false);
  // Runs a statement resource with its parameters bound (explicit bindings, then run values).
  void Exec(const QString& name, const std::vector<Binding>& bindings = {});
  // Sends it now on a session of its own (TQuery::ExecAhead), so that the server works on it while
  // the run goes on; the next Exec of it with the same values waits for its end.
  void ExecAhead(const QString& name, const std::vector<Binding>& bindings = {});
  // The text of a query of the layout; raises when no folder of the chain has it.
  QString Sql(const QString& name) const;

  // Line counts: of a register (by counter name), of the block in hand, of the file.
  qint64 Counter(const QString& code) const;
  int BlockLines() const { return blockLines_; }
  qint64 FileLines() const { return fileLines_; }
  // Writes a composed line (without its line end) and counts it for `code`.
  void WriteLine(const QString& text, const QString& code, bool inBlock = true);
  // The current row of `row` (a query a hook reads) as the line of the register `code` of the layout:
  // its field count and line form (not Composed), counted for it.
  void WriteRow(TDataSet& row, const QString& code);
  // The texts as one line of fields, each untrimmed (a CR, LF or separator inside it a blank), counted
  // for `code`.
  void WriteFields(const QStringList& fields, const QString& code);
  TTextFile& File();

  // Scratch table: one row (CHAVE, CARACTER as text, NUMERO) in the session's CLAUSULA_IN.
  void IncluirClausulaIN(int chave, const QString& caracter, double numero);
  // One value: a number to NUMERO, a text to CARACTER, a date to DATA.
  void InsereValorClausulaIn(int chave, const Variant& valor);
  void ApagaClausulaIn(int chave);
  // Hands a register's count to the count store (once per run and counter name).
  void StoreCount(const QString& code);

  // The family's named hooks (gates, bindings and steps call them); a name the family lacks raises.
  void StepHook(const QString& name);
  bool TestHook(const QString& name);
  Variant ValueHook(const QString& name);
  // The query a BeforeOpen or WhenEmpty hook is called for; raises elsewhere.
  TQuery& Opening();
  // The register whose named hooks (BeforeOpen, WhenEmpty, Compose, AfterRow) are being called; raises
  // elsewhere.
  const Register& InHand() const;

  // After a run: the rows block 9 listed (code, count), in file order, 9900, 9990 and 9999 included.
  const CountRows& Block9Rows() const { return block9_; }
  // After a successful run: the file moved into place, with the digest of its bytes; not valid after
  // a failed one.
  const korva::rtl::WrittenFile& Written() const { return written_; }

protected:
  // After the run's state is reset, before the file opens: the file kind's run values.
  virtual void Begin() {}
  // After the last block, before the file is closed.
  virtual void BeforeClose() {}
  // After the file is in place.
  virtual void Completed() {}
  // On a failure, after the temporary file is discarded; the failure then goes on. Shows FailureText.
  virtual void Failed();

private:
  struct Frame;
  struct Cached;
  struct Merge;

  void reset();
  void runStep(const SpedStep& step);
  void runBlock(const SpedBlock& block);
  void writeOpener(const SpedBlock& block);
  void writeCloser(const SpedBlock& block);
  void writeBlock9(const SpedBlock& block);
  bool moves(const Movement& m);
  void writeFamily(const SpedNode& n);
  void walk(const SpedNode& n);
  void processRow(const SpedNode& n, TQuery& q);
  void stepMerged(const SpedNode& c, bool skip);
  void skipRow(const SpedNode& n);
  void startChildrenAhead(const SpedNode& n);
  void startAhead(const SpedNode& n);
  void startAhead(const QString& code);
  void finishMerges(const SpedNode& parent, bool checkRest);
  void storeFamily(const SpedNode& n);
  void closeFamily(const SpedNode& n);
  void applyFeeds(const SpedNode& n);
  void hooks(const QStringList& names);
  bool hasBeforeOpen(const SpedNode& n) const;
  void beforeOpen(const SpedNode& n, TQuery& q);
  bool whenEmpty(const SpedNode& n, TQuery& q);
  void compose(const SpedNode& n);
  void afterRow(const SpedNode& n);
  void writeEmptyLine(const SpedNode& n);
  TQuery& openRegister(const SpedNode& n);
  void bind(TQuery& q, const std::vector<Binding>& bindings, const QString& what);
  Variant bindingValue(const Binding& b);
  Cached& cached(const QString& name, bool streaming, const QString* sql = nullptr);
  bool streams(const SpedNode& n) const;
  void writeQueryLine(const SpedNode& n, TQuery& q);
  void writeRowLine(const Register& r, int fields, TDataSet& q);
  void counted(const QString& code, bool inBlock);
  void closeAll() noexcept;
  const SpedNode* topNode(const QString& code) const;

  const SpedLayout& layout_;
  SpedTree tree_;
  QString path_;
  std::unique_ptr<SpedCountStore> store_;
  std::unique_ptr<SpedHookCaller> hooks_;
  TQuery* opening_ = nullptr;
  const Register* inHand_ = nullptr;
  std::unique_ptr<korva::rtl::AtomicFile> file_;
  std::unique_ptr<TTextFile> text_;
  korva::rtl::WrittenFile written_;
  QHash<QString, Variant> values_;
  QHash<QString, double> numbers_;
  QHash<QString, qint64> counters_;
  std::set<QString> stored_;
  std::map<std::pair<QString, bool>, std::unique_ptr<Cached>> queries_;  // by lower-case name and mode
  QHash<QString, const SpedNode*> topLevel_;  // by upper-case code: registers at the top of a block
  std::vector<Frame> stack_;
  std::map<const SpedNode*, std::unique_ptr<Merge>> merges_;
  int blockLines_ = 0;
  qint64 fileLines_ = 0;
  CountRows block9_;
};

} // namespace korva::sped
