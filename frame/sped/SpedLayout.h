#pragma once
// A SPED layout as a table: one declaration per register (code, parent code, field count and line
// form, each row or first row, query, key of a merged child, counter, gate, bindings, feeds and the
// rare named hooks), in file order, grouped by block. The engine builds the tree from the parent codes
// (SpedTree): among the children of one register, and among the registers at the top of a block, the
// file order is the declaration order. A table is most easily written as one list of rows in file
// order (SpedTable.h).
//
//   SpedLayout l;
//   l.Code = "018";
//   l.SqlFolders = {":/efd_icms_ipi/layouts_017_018/sql"};
//   SpedBlock c = SpedBlock::Of("C", Movement::AnyOf({"C100"}));
//   c.Steps = {
//       Reg({.Code = "C100", .Fields = 29}),
//       Reg({.Code = "C170", .Parent = "C100", .Fields = 38, .Key = "id_nota", .ParentKey = "id_nota"}),
//   };
//   l.Blocks.push_back(c);
//
// A child with a query belongs to its parent by a key (merged: one query ordered by the key, read in
// step with the parent's rows) unless it is declared PerParent (its query executed again for every
// parent row, with bindings from the parent row). A register's query is "Q_Registro" + its code
// (the part before a ':', so pre-pass copies "C100:participantes" read Q_RegistroC100) unless named.
//
// Hooks are named: the table holds their names, the family keeps the functions (SpedHooks.h) and the
// run calls them through a narrow context. The accounting writers' tables still give some as inline
// functions of the run (Compose, BeforeOpen, WhenEmpty, AfterRow, Gate::Hook, BindFunction, Action).
//
// A layout derives from another as one list of differences (SpedDifference.h); the setters below
// apply them. Its SQL comes through its folder chain: its own folders first, then its base's, all of
// them or only some queries (SqlOnly). How fast the run reads (sessions of their own, queries started
// ahead, scratch rows in batches) is the layout's Policy, applied after derivation (ApplyPolicy).
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/db/Variant.h"

class TQuery;

namespace korva::sped {

class SpedRun;
class SpedContext;

// How a bound value is handed to the query.
enum class As {
  Value,    // as it is
  Text,     // its text in the module's format (numbers with a decimal comma)
  Number,   // a floating-point number
  Integer,  // a whole number
  Date,     // the date part
};

// Where a parameter of a query takes its value. A parameter without a binding takes the run value of
// the same name; one that has neither fails before the query opens.
struct Binding {
  enum class Source {
    Run,       // a run value (SpedRun::Value); Optional: Otherwise when the run has none
    Parent,    // a field of the parent register's current row
    Register,  // a field of the current row of a register's query (a register kept open: "0000")
    Constant,
    Function,  // a named hook of the family (Name), or the inline Function
    HasRows,   // Constant when the register (Register) has a row, else Otherwise
  };
  QString Param{};
  Source Kind = Source::Run;
  QString Name{};      // run value, field or hook
  QString Register{};  // Source::Register, Source::HasRows
  Variant Constant{};
  std::function<Variant(SpedRun&)> Function{};
  As Conversion = As::Value;
  // Source::Run: taken when the run has no value of that name: the run value OtherwiseName when given,
  // else Otherwise. Source::HasRows: the value without rows.
  bool Optional = false;
  Variant Otherwise{};
  QString OtherwiseName{};

  // "codigo_empresa = valor codigo_empresa", "id = pai.id_nota": for dumps and messages.
  QString Describe() const;
};

Binding BindRun(const QString& param, const QString& name = QString(), As as = As::Value);
// The run value `name`, or `otherwise` when the run has none (an option the window may leave unset).
Binding BindRunOr(const QString& param, const QString& name, const Variant& otherwise);
// The run value `name`, or the run value `other` when the run has none of the first.
Binding BindRunOrValue(const QString& param, const QString& name, const QString& other);
Binding BindParent(const QString& param, const QString& field, As as = As::Value);
Binding BindRegister(const QString& param, const QString& code, const QString& field, As as = As::Value);
Binding BindConstant(const QString& param, const Variant& value);
// `yes` when the register (at the top of its block, opened when needed) has a row, else `no`.
Binding BindHasRows(const QString& param, const QString& code, const Variant& yes, const Variant& no);
// The value a named hook of the family gives.
Binding BindHook(const QString& param, const QString& hook, As as = As::Value);
Binding BindFunction(const QString& param, std::function<Variant(SpedRun&)> fn, As as = As::Value);

// A condition in a small vocabulary. Values compare as numbers when the listed value is a number
// and the field reads as one, else as texts (exactly); a Null field matches a Null in the list.
class Gate {
public:
  enum class Kind { Always, FieldIn, RegisterFieldIn, ValueIn, FieldAbove, NumberAbove, Not, And, Or, Hook };

  Gate() = default;  // always true
  // A field of the current row: the register's parent row for a child, the register's own row for
  // feeds. Not for a register at the top of a block (it has no row yet).
  static Gate FieldIn(const QString& field, QList<Variant> values);
  // A field of the current row of a register kept open (the opening register: "0000".GERA_BLOCO_K).
  static Gate RegisterFieldIn(const QString& code, const QString& field, QList<Variant> values);
  // A run value.
  static Gate ValueIn(const QString& name, QList<Variant> values);
  // A field of the current row read as a number (a Null as 0) is above `limit`.
  static Gate FieldAbove(const QString& field, double limit);
  // A number of the run (SpedRun::Number) is above `limit`.
  static Gate NumberAbove(const QString& name, double limit);
  // The rare remaining case: a named test hook of the family.
  static Gate Named(const QString& hook);
  // The same as an inline function of the current row and the run values (the accounting writers').
  static Gate Hook(const QString& name, std::function<bool(const SpedContext&)> fn);

  Kind Type() const { return kind_; }
  bool IsAlways() const { return kind_ == Kind::Always; }
  // "C100.COD_MOD in (55)", "not(...)": for messages, dumps and tests.
  QString Describe() const;
  bool Test(SpedRun& run) const;
  // The registers it reads (RegisterFieldIn) and the named hooks it calls.
  QStringList Registers() const;
  QStringList Hooks() const;
  // Without the terms that read a register of `codes` (upper case): a term of And or Or goes, a Not of
  // a term that goes goes too; what is left of nothing holds always.
  Gate Without(const QSet<QString>& codes) const;

  friend Gate Not(Gate g);
  friend Gate And(std::vector<Gate> parts);
  friend Gate Or(std::vector<Gate> parts);

private:
  bool reads(const QSet<QString>& codes) const;
  // A field or a named number above a limit.
  static Gate Above(Kind kind, const QString& name, double limit);

  Kind kind_ = Kind::Always;
  QString code_;
  QString field_;
  QList<Variant> values_;
  double limit_ = 0;
  std::vector<Gate> parts_;
  std::function<bool(const SpedContext&)> hook_;
};

Gate Not(Gate g);
Gate And(std::vector<Gate> parts);
Gate Or(std::vector<Gate> parts);

// A value that a row hands to a scratch key of CLAUSULA_IN while a pre-pass walks it.
struct Feed {
  enum class Column {
    Numero,    // NUMERO = the field read as a number
    Caracter,  // CARACTER = the field's text
    Both,      // CARACTER = the text of Field, NUMERO = NumberField read as a number
  };
  enum class When {
    Always,
    NotBlank,  // the field's trimmed text is not empty
    Positive,  // the field read as a number is above 0
  };
  int Key = 0;
  QString Field{};
  Column Kind = Column::Numero;
  QString NumberField{};  // Column::Both
  When Condition = When::Always;
  Gate Also{};            // on the row being fed

  QString Describe() const;
};

Feed FeedNumero(int key, const QString& field, Feed::When when = Feed::When::Always);
Feed FeedCaracter(int key, const QString& field, Feed::When when = Feed::When::Always);
Feed FeedBoth(int key, const QString& textField, const QString& numberField, Feed::When when = Feed::When::Always);
// The same feed, only when `also` holds on the row.
Feed FeedWhen(Feed f, Gate also);

enum class Lines {
  EachRow,   // a line per row
  FirstRow,  // one line when the query returned a row, none otherwise
};

// How a register's line is formed from its query's current row.
struct LineForm {
  enum class Kind {
    Count,     // the register's first Fields columns, in the layout's line mode
    UpToEnd,   // the columns before the one whose text is "#FIM#"; Fields is how many that makes
    Columns,   // the listed columns by name, each field untrimmed; an empty name is a field written empty
    Composed,  // written by the register's Compose hooks
  };
  Kind Type = Kind::Count;
  QStringList Columns{};
  // Count and UpToEnd: "|" + each field as the data set gives it + "|", whatever the line mode.
  bool Untrimmed = false;

  QString Describe() const;
};

LineForm UpToEndMarker();
// The first Fields columns, each field as the data set gives it (LineForm::Untrimmed).
LineForm UntrimmedCount();
LineForm ColumnsLine(QStringList columns);
LineForm ComposedLine();

// How a register's query holds its rows.
enum class Rows {
  Auto,    // streamed at the top of a block and for a merged child; held for a per-parent child
  Stream,  // forward-only: rows streamed from the server, never held
  Hold,    // the rows of one opening held; prepared once and executed again per parent row
};

// Where a named hook of a register is called.
enum class HookSlot {
  BeforeOpen,  // after the parameters are bound, before the query opens (SpedContext::Opening)
  WhenEmpty,   // the query opened empty; any that answers true opens it again
  Compose,     // writes the row's line (line form Composed)
  AfterRow,    // after each row and its children
  Step,        // an action step's hooks
};

QString SlotName(HookSlot slot);

// The named hooks of a register, each slot's called in order.
struct HookSlots {
  QStringList BeforeOpen{};
  QStringList WhenEmpty{};
  QStringList Compose{};
  QStringList AfterRow{};

  QStringList& Of(HookSlot slot);
  const QStringList& Of(HookSlot slot) const;
  bool Empty() const;
};

struct Register {
  QString Code{};            // "C170"; a pre-pass copy of a register adds ":purpose" ("C100:participantes")
  QString Parent{};          // "C100"; empty: at the top of its block
  // The line's fields: to the line writer (LineForm::Count), the fields the end marker leaves
  // (UpToEnd); -1: the layout's FieldCounts table.
  int Fields = -1;
  LineForm Line{};
  Lines Each = Lines::EachRow;
  bool LineWithoutRow = false;  // a line of empty fields when its query has no row (per parent row)
  QString Query{};           // empty: "Q_Registro" + the code before ':'
  bool NoQuery = false;    // a line composed by its Compose hooks alone
  // Merged child: its query's column holding the parent's key, and the parent row's key field.
  QString Key{};
  QString ParentKey{};
  // The per-parent form: the query executed for each parent row with Bindings from that row.
  bool PerParent = false;
  QString Counter{};         // shared counter name ("K235" for the four K235 queries); empty: the code
  // Checked before the query opens (for a child: once per parent row, on the parent's row).
  Gate When{};
  std::vector<Binding> Bindings{};  // of a merged child: evaluated on the row above its parent
  std::vector<Feed> Feeds{};        // pre-passes
  HookSlots Hooks{};                // named hooks of the family
  Rows Mode = Rows::Auto;
  bool KeepOpen = false;          // stays open after its family, so that later registers read its row
  // Streamed on a session of its own (TQuery::OwnSession): for a query of many rows that reads none
  // of the session's scratch rows or work tables. Set by the layout's Policy.
  bool OwnSession = false;
  bool InBlock = true;            // counted in the block's line count (false for a K990-like closer)
  bool StoreCount = true;         // its count goes to the count store after its family
  bool StoreWhenEmpty = true;     // false: not stored at all when it wrote nothing
  // Inline hooks of the accounting writers. Compose writes the row's line itself (SpedRun::WriteLine);
  // with NoQuery it is the whole line. BeforeOpen runs after the parameters are bound. WhenEmpty runs
  // when the query opened empty; true opens it again. AfterRow runs after each row and its children.
  std::function<void(SpedRun&)> Compose{};
  std::function<void(SpedRun&, TQuery&)> BeforeOpen{};
  std::function<bool(SpedRun&, TQuery&)> WhenEmpty{};
  std::function<void(SpedRun&)> AfterRow{};

  QString CounterName() const { return Counter.isEmpty() ? Code : Counter; }
  QString QueryName() const;
  bool Merged() const { return !Key.isEmpty(); }
  // Its line is written by a hook (named or inline).
  bool Composes() const { return Line.Type == LineForm::Kind::Composed || bool(Compose); }
  // The register codes its gate, bindings and feeds read.
  QStringList Reads() const;
};

// The movement indicator of a block's opener.
struct Movement {
  enum class Kind {
    Always,  // the block always has data
    Never,   // never
    When,    // when the gate holds (when given) and any of the registers has rows (when given)
  };
  Kind Type = Kind::Always;
  QStringList AnyRows;
  Gate If;

  static Movement Always();
  static Movement Never();
  static Movement AnyOf(QStringList codes);
  static Movement Holds(Gate gate);
  // Gate first (it may spare the queries), then the registers.
  static Movement HoldsAndAnyOf(Gate gate, QStringList codes);

  QString Describe() const;
};

struct SpedStep {
  enum class Kind {
    Register,   // a register line (and, by its children, its family)
    PrePass,    // a register tree walked for its feeds and hooks; no line
    Action,     // named hooks of the family (Hooks), or the layout's own inline code (Run)
    ClearKeys,  // scratch keys deleted
    Opener,     // where the block's opener goes, when it is not the block's first line (0001 after 0000)
    Exec,       // the statement Name run with its parameters bound from the run values
  };
  Kind Type = Kind::Register;
  Register Reg{};               // Register, PrePass
  QString Name{};               // Action, Exec
  QStringList Hooks{};          // Action: the named hooks it runs, in order
  std::function<void(SpedRun&)> Run{};  // Action
  std::vector<int> Keys{};      // ClearKeys
  Gate When{};                  // Action, ClearKeys, Exec: skipped when false

  // The name a derivation finds it by: the register's code, the action's or the statement's name.
  QString Id() const;
  bool IsRegister() const { return Type == Kind::Register || Type == Kind::PrePass; }
};

SpedStep Reg(Register r);
SpedStep PrePass(Register r);
// A step of the family's named hook `name` (the step's name too).
SpedStep Action(const QString& name);
SpedStep Action(const QString& name, std::function<void(SpedRun&)> fn);
SpedStep ExecStep(const QString& statement);
SpedStep ClearKeys(std::vector<int> keys);
SpedStep OpenerHere();

struct SpedBlock {
  enum class Closer {
    Composed,   // "|X990|n|" written by the engine
    FromQuery,  // its query with the block's line count bound to CloserParam (K990)
    None,
  };
  QString Name{};           // "C"
  QString Opener{};         // "C001"; empty: no opener
  Movement Moves{};
  Closer CloserKind = Closer::Composed;
  QString CloserCode{};     // "C990"
  QString CloserParam{};    // FromQuery: "qtd_lin_k"
  bool Nine = false;      // block 9: opener, the count lines and the closing lines from the counts
  std::vector<SpedStep> Steps{};
  // Registers of later blocks started on sessions of their own when this block starts (as the
  // layout's Ahead, once the sessions of the blocks before are free). Set by the layout's Policy.
  QStringList Ahead{};
  // Fields of the opener's and of a closer's FromQuery line, unless the layout's FieldCounts has them.
  int OpenerFields = 2;
  int CloserFields = 2;

  // Block X opened by X001 (from its query, with the movement bound) and closed by "|X990|n|".
  static SpedBlock Of(const QString& name, Movement moves = Movement::Always());
  // Block 9 (9001 always with data, 9900 per counted register, 9990 and 9999).
  static SpedBlock Block9();
  // The block closed by its closer's query, the block's line count bound to `param` (K990).
  SpedBlock& ClosedByQuery(const QString& param);
};

// The movement value the opener's query gets: Param = WithData or WithoutData.
struct MovementParam {
  QString Param = QStringLiteral("tem_movimento");
  Variant WithData = 1;
  Variant WithoutData = 0;
};

// How fast the run reads, as data: applied to a layout after its derivation (ApplyPolicy), naming
// only registers the layout has, so that a derived layout inherits it and a removed register drops
// out of it.
struct SpeedPolicy {
  // Registers streamed on sessions of their own (Register::OwnSession).
  QStringList OwnSessions;
  // Of those, the ones started when the run's start steps are done (SpedLayout::Ahead) ...
  QStringList AheadAtStart;
  // ... and the ones started when a block starts (SpedBlock::Ahead), by block name.
  QList<QPair<QString, QStringList>> AheadWithBlock;
  // The scratch rows of the pre-passes' feeds and hooks are held while a pre-pass's top query is
  // open and sent together when it closes, and before any query of a pre-pass opens.
  bool BatchPrePassFeeds = false;

  bool Empty() const;
  // Every register code it names.
  QStringList Codes() const;
};

// How a derived layout reads its base's queries.
enum class SqlInherit {
  All,   // every query its own folders lack
  None,  // none: its own folders are its whole chain (a layout described whole)
  Only,  // only the listed queries
  // every query its base reads, and the listed queries of its base's folders besides (those that its
  // base's own lists leave out)
  AllAnd,
};

struct SpedDifference;

struct SpedLayout {
  QString Code;            // "018"
  // Folders of the layout's queries, searched in this order: its own, then its base's. A folder of
  // SqlOnly gives only the queries listed for it.
  QStringList SqlFolders;
  QHash<QString, QStringList> SqlOnly;
  std::vector<int> StartKeys;      // scratch keys cleared when the run starts, in this order
  std::vector<SpedStep> Start;     // before the first block: checks, validation pre-passes
  // Registers whose queries start after the Start steps on sessions of their own (OwnSession; bound
  // on run values only), so that the server works on them while the blocks before theirs are written.
  // Set by the Policy.
  QStringList Ahead;
  std::vector<SpedBlock> Blocks;
  QHash<QString, int> FieldCounts; // by code, for registers that leave Fields at -1
  MovementParam Moves;
  QString Separator = QStringLiteral("|");
  int LineMode = 1;                // of the line writer: leading separator, values trimmed
  int Block9ExtraFields = 0;       // empty fields after the count of a 9900 line
  SpeedPolicy Policy;
  bool BatchFeeds = false;         // the Policy's BatchPrePassFeeds, applied
  // A derived layout: its base's code and the differences applied to it, in order.
  QString Base;
  std::vector<SpedDifference> Differences;

  // The field count the line writer gets for a register of the layout (its own, else the table's;
  // 0 for a line up to the end marker).
  int FieldsOf(const Register& r) const;
  // The fields the register's line has (for checks against the published layouts).
  int WrittenFields(const Register& r) const;

  // ---- SQL ------------------------------------------------------------------------------------
  // The folder of the chain that gives `name`, or a null string.
  QString SqlFolderOf(const QString& name) const;
  // The text of `name` through the chain, or a null string.
  QString Sql(const QString& name) const;

  // ---- lookup ---------------------------------------------------------------------------------
  // The step of that register code or action name, or null.
  SpedStep* Find(const QString& id);
  const SpedStep* Find(const QString& id) const;
  // The register of that code; raises when the layout has none.
  Register& At(const QString& code);
  const Register& At(const QString& code) const;
  // Every register of the layout, in declaration order (pre-passes and the start included).
  std::vector<const Register*> Registers() const;
  // The block of that name, or null.
  SpedBlock* BlockOf(const QString& name);
  const SpedBlock* BlockOf(const QString& name) const;

  // ---- differences (each raises naming the code when it is not there; SpedDifference.h) --------
  // The register and every register below it (by parent codes), or an action or statement step; the
  // names that referred to a removed register go too (run-ahead lists, movement lists, gate terms,
  // feeds' gates).
  SpedLayout& Remove(const QString& id);
  SpedLayout& SetFields(const QString& code, int fields);
  SpedLayout& SetLine(const QString& code, LineForm line);
  SpedLayout& SetEach(const QString& code, Lines each);
  SpedLayout& SetLineWithoutRow(const QString& code, bool on);
  // Merged with its parent by `key` (its query's column) and `parentKey` (the parent row's field).
  SpedLayout& SetMerged(const QString& code, const QString& key, const QString& parentKey);
  // Executed per parent row with these bindings (added to, or replacing, its own by parameter).
  SpedLayout& SetPerParent(const QString& code, std::vector<Binding> bindings);
  SpedLayout& SetQuery(const QString& code, const QString& query);
  SpedLayout& SetGate(const QString& code, Gate gate);
  SpedLayout& SetOwnSession(const QString& code, bool own);
  // Replaces the binding of the same parameter, or adds it.
  SpedLayout& SetBinding(const QString& code, Binding b);
  // Named hooks: `name` before or after those of the slot, or in place of all of them. A step's slot
  // is HookSlot::Step.
  SpedLayout& WrapHook(const QString& id, HookSlot slot, const QString& name, bool before);
  SpedLayout& ReplaceHook(const QString& id, HookSlot slot, const QString& name);
  // The inline hooks of a register (the accounting writers').
  SpedLayout& SetCompose(const QString& code, std::function<void(SpedRun&)> fn);
  SpedLayout& SetAfterRow(const QString& code, std::function<void(SpedRun&)> fn);
  SpedLayout& SetBeforeOpen(const QString& code, std::function<void(SpedRun&, TQuery&)> fn);
  SpedLayout& SetWhenEmpty(const QString& code, std::function<bool(SpedRun&, TQuery&)> fn);
  // Right after the step of `after` (for a register: as its next sibling, or its first child).
  SpedLayout& InsertAfter(const QString& after, SpedStep step);
  // Right before the step of `before`.
  SpedLayout& InsertBefore(const QString& before, SpedStep step);
  // As the last child of `parent`: after the last step below it (the step's parent is set).
  SpedLayout& InsertLastChild(const QString& parent, SpedStep step);
  SpedLayout& SetStartKeys(std::vector<int> keys);
  SpedLayout& SetMovement(const QString& block, Movement moves);
  // With or without its opener and its closer (a block written without either).
  SpedLayout& SetFraming(const QString& block, bool opener, bool closer);
  // The block, its registers and the names that referred to them.
  SpedLayout& RemoveBlock(const QString& block);
  // Right after the block `after` (empty: first).
  SpedLayout& InsertBlock(const QString& after, SpedBlock block);
  // Its own folders, then as `inherit` says its base's (the folders it has now).
  SpedLayout& SetFolders(const QStringList& own, SqlInherit inherit, const QStringList& only = {});
};

// Marks OwnSession and fills the run-ahead lists and BatchFeeds from the layout's Policy, naming only
// the registers the layout has; a layout without a policy is left as it is.
void ApplyPolicy(SpedLayout& layout);

} // namespace korva::sped

// The differences of a derived layout are complete types for SpedLayout's members; the context of
// the named hooks is the gates' too.
#include "frame/sped/SpedDifference.h"
#include "frame/sped/SpedHooks.h"
