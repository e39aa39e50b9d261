#pragma once
// A SPED layout as a table: one declaration per register (code, parent code, field count, each row
// or first row, query, key of a merged child, counter, gate, bindings, feeds and the rare hooks), in
// file order, grouped by block. The engine builds the tree from the parent codes (SpedTree): among
// the children of one register, and among the registers at the top of a block, the file order is
// the declaration order.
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
// A layout derives from another: Derive(base, code, folder) and then its differences (Remove,
// SetFields, SetQuery, SetGate, SetBinding, the hook setters, InsertAfter, SetStartKeys). Its SQL resources
// come through the folder chain: the derived layout's folder first, then the base's folders.
#include <QHash>
#include <QList>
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
    Run,       // a run value (SpedRun::Value)
    Parent,    // a field of the parent register's current row
    Register,  // a field of the current row of a register's query (a register kept open: "0000")
    Constant,
    Function,
  };
  QString Param{};
  Source Kind = Source::Run;
  QString Name{};      // run value or field
  QString Register{};  // Source::Register
  Variant Constant{};
  std::function<Variant(SpedRun&)> Function{};
  As Conversion = As::Value;
};

Binding BindRun(const QString& param, const QString& name = QString(), As as = As::Value);
Binding BindParent(const QString& param, const QString& field, As as = As::Value);
Binding BindRegister(const QString& param, const QString& code, const QString& field, As as = As::Value);
Binding BindConstant(const QString& param, const Variant& value);
Binding BindFunction(const QString& param, std::function<Variant(SpedRun&)> fn, As as = As::Value);

// What a named hook of a gate sees: the current row (the parent's, for a child) and the run values.
class SpedContext {
public:
  explicit SpedContext(SpedRun& run) : run_(run) {}
  Variant Row(const QString& field) const;
  Variant Value(const QString& name) const;
  double Number(const QString& name) const;

private:
  SpedRun& run_;
};

// A condition in a small vocabulary. Values compare as numbers when the listed value is a number
// and the field reads as one, else as texts (exactly); a Null field matches a Null in the list.
class Gate {
public:
  enum class Kind { Always, FieldIn, RegisterFieldIn, ValueIn, Not, And, Or, Hook };

  Gate() = default;  // always true
  // A field of the current row: the register's parent row for a child, the register's own row for
  // feeds. Not for a register at the top of a block (it has no row yet).
  static Gate FieldIn(const QString& field, QList<Variant> values);
  // A field of the current row of a register kept open (the opening register: "0000".GERA_BLOCO_K).
  static Gate RegisterFieldIn(const QString& code, const QString& field, QList<Variant> values);
  // A run value.
  static Gate ValueIn(const QString& name, QList<Variant> values);
  // The rare remaining case: a named function of the current row and the run values.
  static Gate Hook(const QString& name, std::function<bool(const SpedContext&)> fn);

  Kind Type() const { return kind_; }
  bool IsAlways() const { return kind_ == Kind::Always; }
  // "C100.COD_MOD in (55)", "not(...)": for messages and tests.
  QString Describe() const;
  bool Test(SpedRun& run) const;

  friend Gate Not(Gate g);
  friend Gate And(std::vector<Gate> parts);
  friend Gate Or(std::vector<Gate> parts);

private:
  Kind kind_ = Kind::Always;
  QString code_;
  QString field_;
  QList<Variant> values_;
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
};

Feed FeedNumero(int key, const QString& field, Feed::When when = Feed::When::Always);
Feed FeedCaracter(int key, const QString& field, Feed::When when = Feed::When::Always);
Feed FeedBoth(int key, const QString& textField, const QString& numberField, Feed::When when = Feed::When::Always);

enum class Lines {
  EachRow,   // a line per row
  FirstRow,  // one line when the query returned a row, none otherwise
};

// How a register's query holds its rows.
enum class Rows {
  Auto,    // streamed at the top of a block and for a merged child; held for a per-parent child
  Stream,  // forward-only: rows streamed from the server, never held
  Hold,    // the rows of one opening held; prepared once and executed again per parent row
};

struct Register {
  QString Code{};            // "C170"; a pre-pass copy of a register adds ":purpose" ("C100:participantes")
  QString Parent{};          // "C100"; empty: at the top of its block
  int Fields = -1;         // to the line writer; 0: up to the column "#FIM#"; -1: the layout's table
  Lines Each = Lines::EachRow;
  QString Query{};           // empty: "Q_Registro" + the code before ':'
  bool NoQuery = false;    // a line composed by Compose alone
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
  Rows Mode = Rows::Auto;
  bool KeepOpen = false;          // stays open after its family, so that later registers read its row
  // Streamed on a session of its own (TQuery::OwnSession): for a query of many rows that reads none
  // of the session's scratch rows or work tables.
  bool OwnSession = false;
  bool InBlock = true;            // counted in the block's line count (false for a K990-like closer)
  bool StoreCount = true;         // its count goes to the count store after its family
  bool StoreWhenEmpty = true;     // false: not stored at all when it wrote nothing
  // Hooks. Compose writes the row's line itself (SpedRun::WriteLine); with NoQuery it is the whole
  // line. BeforeOpen runs after the parameters are bound. WhenEmpty runs when the query opened empty;
  // true opens it again. AfterRow runs after each row and its children.
  std::function<void(SpedRun&)> Compose{};
  std::function<void(SpedRun&, TQuery&)> BeforeOpen{};
  std::function<bool(SpedRun&, TQuery&)> WhenEmpty{};
  std::function<void(SpedRun&)> AfterRow{};

  QString CounterName() const { return Counter.isEmpty() ? Code : Counter; }
  QString QueryName() const;
  bool Merged() const { return !Key.isEmpty(); }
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
};

struct SpedStep {
  enum class Kind {
    Register,   // a register line (and, by its children, its family)
    PrePass,    // a register tree walked for its feeds and hooks; no line
    Action,     // the layout's own code
    ClearKeys,  // scratch keys deleted
    Opener,     // where the block's opener goes, when it is not the block's first line (0001 after 0000)
  };
  Kind Type = Kind::Register;
  Register Reg{};               // Register, PrePass
  QString Name{};               // Action
  std::function<void(SpedRun&)> Run{};  // Action
  std::vector<int> Keys{};      // ClearKeys
  Gate When{};                  // Action, ClearKeys: skipped when false

  // The name a derivation finds it by: the register's code or the action's name.
  QString Id() const;
};

SpedStep Reg(Register r);
SpedStep PrePass(Register r);
SpedStep Action(const QString& name, std::function<void(SpedRun&)> fn);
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
  // layout's Ahead, once the sessions of the blocks before are free).
  QStringList Ahead{};

  // Block X opened by X001 (from its query, with the movement bound) and closed by "|X990|n|".
  static SpedBlock Of(const QString& name, Movement moves = Movement::Always());
  // Block 9 (9001 always with data, 9900 per counted register, 9990 and 9999).
  static SpedBlock Block9();
};

// The movement value the opener's query gets: Param = WithData or WithoutData.
struct MovementParam {
  QString Param = QStringLiteral("tem_movimento");
  Variant WithData = 1;
  Variant WithoutData = 0;
};

struct SpedLayout {
  QString Code;            // "018"
  QStringList SqlFolders;  // searched in this order
  std::vector<int> StartKeys;      // scratch keys cleared when the run starts, in this order
  std::vector<SpedStep> Start;     // before the first block: checks, validation pre-passes
  // Registers whose queries start after the Start steps on sessions of their own (OwnSession; bound
  // on run values only), so that the server works on them while the blocks before theirs are written.
  QStringList Ahead;
  std::vector<SpedBlock> Blocks;
  QHash<QString, int> FieldCounts; // by code, for registers that leave Fields at -1
  MovementParam Moves;
  QString Separator = QStringLiteral("|");
  int LineMode = 1;                // of the line writer: leading separator, values trimmed
  int Block9ExtraFields = 0;       // empty fields after the count of a 9900 line

  // The field count the line writer gets for a register of the layout (its own, else the table's).
  int FieldsOf(const Register& r) const;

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

  // ---- differences of a derived layout (each raises naming the code when it is not there) -----
  // The register and every register below it (by parent codes), or an action.
  SpedLayout& Remove(const QString& id);
  SpedLayout& SetFields(const QString& code, int fields);
  SpedLayout& SetQuery(const QString& code, const QString& query);
  SpedLayout& SetGate(const QString& code, Gate gate);
  SpedLayout& SetOwnSession(const QString& code, bool own);
  // Replaces the binding of the same parameter, or adds it.
  SpedLayout& SetBinding(const QString& code, Binding b);
  // The named hooks of a register.
  SpedLayout& SetCompose(const QString& code, std::function<void(SpedRun&)> fn);
  SpedLayout& SetAfterRow(const QString& code, std::function<void(SpedRun&)> fn);
  SpedLayout& SetBeforeOpen(const QString& code, std::function<void(SpedRun&, TQuery&)> fn);
  SpedLayout& SetWhenEmpty(const QString& code, std::function<bool(SpedRun&, TQuery&)> fn);
  // Right after the step of `after` (for a register: as its next sibling, or its first child).
  SpedLayout& InsertAfter(const QString& after, SpedStep step);
  SpedLayout& SetStartKeys(std::vector<int> keys);
  SpedLayout& SetMovement(const QString& block, Movement moves);
};

// A layout that is `base` plus differences: the same table, its own code, and `sqlFolder` searched
// before the base's folders.
SpedLayout Derive(const SpedLayout& base, const QString& code, const QString& sqlFolder);

} // namespace korva::sped
