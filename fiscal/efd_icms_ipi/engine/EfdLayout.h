#pragma once
// What a layout of the EFD ICMS/IPI file is made of, as data: the blocks in file order, each a list
// of steps (registers written from their queries, pre-passes that fill scratch keys, block openers
// and closers, actions of the layout), and the folders its SQL resources are read from.
//
// A register names its query (the query's SQL is the resource <Query>.sql, looked up in the layout's
// folders in order, so a layout inherits every query it does not have itself), the field count given
// to the line writer, whether it writes a line per row or only for the first row, the bindings of the
// query's parameters, a gate, and its children, written after each of its rows in order.
//
//   EfdRegister r{.Code = "C100", .Query = "Q_RegistroC100", .Fields = 29};
//   r.Children.push_back({.Code = "C170", .Query = "Q_RegistroC170", .Fields = 38,
//                         .Bindings = {BindParent("id_nota_fiscal", "ID_NOTA_FISCAL")},
//                         .Gate = [](EfdRun& run) { return run.Row("COD_MOD").toString() == "55"; }});
//
// A parameter without a binding takes the run value of the same name (codigo_empresa, data_inicial,
// data_final, id_apuracao_icms ...); a parameter that has neither fails before the query opens.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/db/Variant.h"

class TQuery;

namespace korva::efd {

class EfdRun;

// How a bound value is handed to the query.
enum class EfdAs {
  Value,    // as it is
  Text,     // its text in the module's format (numbers with a decimal comma)
  Number,   // a floating-point number
  Integer,  // a whole number
  Date,     // the date part
};

// Where a parameter of a register's query takes its value.
struct EfdBinding {
  enum class Source {
    Run,       // a run value (EfdRun::Value)
    Parent,    // a field of the parent register's current row
    Register,  // a field of the current row of another register's query
    Constant,
    Function,
  };
  QString Param;
  Source Kind = Source::Run;
  QString Name;      // run value or field
  QString Register;  // Source::Register: the register code
  Variant Constant;
  std::function<Variant(EfdRun&)> Function;
  EfdAs As = EfdAs::Value;
};

EfdBinding BindRun(const QString& param, const QString& name = QString(), EfdAs as = EfdAs::Value);
EfdBinding BindParent(const QString& param, const QString& field, EfdAs as = EfdAs::Value);
EfdBinding BindRegister(const QString& param, const QString& code, const QString& field,
                        EfdAs as = EfdAs::Value);
EfdBinding BindConstant(const QString& param, const Variant& value);
EfdBinding BindFunction(const QString& param, std::function<Variant(EfdRun&)> fn, EfdAs as = EfdAs::Value);

// A value that a row hands to a scratch key of CLAUSULA_IN while a pre-pass walks it.
struct EfdFeed {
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
  QString Field;
  Column Kind = Column::Numero;
  QString NumberField;  // Column::Both
  When Condition = When::Always;
  // Extra condition over the run (the current row is reachable through EfdRun::Current).
  std::function<bool(EfdRun&)> Also;
};

EfdFeed FeedNumero(int key, const QString& field, EfdFeed::When when = EfdFeed::When::Always);
EfdFeed FeedCaracter(int key, const QString& field, EfdFeed::When when = EfdFeed::When::Always);
EfdFeed FeedBoth(int key, const QString& textField, const QString& numberField,
                 EfdFeed::When when = EfdFeed::When::Always);

enum class EfdLines {
  EachRow,   // a line per row (a loop)
  FirstRow,  // one line when the query returned a row, none otherwise
};

// How a register's query holds its rows.
enum class EfdRows {
  Auto,    // a register at the top of its family streams; a child holds the few rows of its parent row
  Stream,  // forward-only: rows streamed from the server, never held
  Hold,    // the rows of one opening held; prepared once on the server and executed again per parent row
};

// A child read in step with its parent instead of opening its query for every parent row: the merge
// query returns the child rows of every parent row at once, ordered by the parent's key (and, for one
// key, in the order the per-row query gives them); the parent's query is ordered by the same key. Its
// lines are the same as those of the per-row query, with one query in place of one per parent row.
// A parent row out of key order stops the run. Keys compare as numbers when both are numbers, else as
// texts in code-point order (COLLATE "C" in the SQL).
struct EfdMerge {
  QString Query;      // the merge query's name; empty: the child opens its query per parent row
  QString Key;        // its column holding the parent's key
  QString ParentKey;  // the parent row's field with the key
  std::vector<EfdBinding> Bindings;
};

struct EfdRegister {
  QString Code;   // "0000"
  QString Query;  // "Q_Registro0000"; empty for a line composed by Compose
  int Fields = 0; // passed to the line writer; 0: up to the column "#FIM#"
  EfdLines Lines = EfdLines::EachRow;
  std::vector<EfdBinding> Bindings;
  // Checked before the query opens (for a child: once per parent row); false: nothing is written.
  std::function<bool(EfdRun&)> Gate;
  std::vector<EfdRegister> Children;
  // Writes the row's line itself (EfdRun::WriteLine) in place of the line writer; with no query,
  // it is the register's whole line.
  std::function<void(EfdRun&)> Compose;
  // Runs after the parameters are bound, before the query opens (fragment switches ...).
  std::function<void(EfdRun&, TQuery&)> BeforeOpen;
  // Runs when the query opened empty; true opens it again (with what the hook bound). It may raise
  // to stop the run.
  std::function<bool(EfdRun&, TQuery&)> WhenEmpty;
  // Runs after each row and its children.
  std::function<void(EfdRun&)> AfterRow;
  // Pre-passes: scratch keys each row feeds.
  std::vector<EfdFeed> Feeds;
  // Counter the lines add to, when registers share one (the four K235 queries count as "K235").
  QString Counter;
  EfdRows Rows = EfdRows::Auto;
  // A child read in step with its parent (see EfdMerge); Bindings, BeforeOpen and WhenEmpty then
  // belong to the per-row form, which the merge replaces.
  EfdMerge Merge;
  // Stays open after its family, so that later registers read its current row (0000).
  bool KeepOpen = false;
  // Counted in the block's line count (false for a closer written from a query: K990).
  bool InBlock = true;
  // Its count goes to scratch key 2 after its family; a register that wrote nothing is stored with
  // 0 unless StoreWhenEmpty is false.
  bool StoreCount = true;
  bool StoreWhenEmpty = true;

  QString CounterName() const { return Counter.isEmpty() ? Code : Counter; }
};

struct EfdStep {
  enum class Kind {
    Family,     // the register and its children, then their counts under key 2
    Opener,     // a family written first in its block: the block's line count starts again at 0
    PrePass,    // the register tree walked for its feeds; no line is written
    Closer,     // "|X990|" with the block's line count, composed
    ClearKeys,  // the scratch keys deleted
    Action,     // the layout's own code
    Block9,     // 9001, the 9900 lines from key 2, 9990 and 9999
  };
  Kind Type = Kind::Family;
  EfdRegister Register;    // Family, Opener, PrePass
  QString Code;            // Closer: "0990"
  std::vector<int> Keys;   // ClearKeys
  std::function<void(EfdRun&)> Action;
  QString Name;            // Action: for messages and tests
  // A gate may skip the step.
  std::function<bool(EfdRun&)> Gate;
};

EfdStep Family(EfdRegister r);
EfdStep Opener(EfdRegister r);
EfdStep PrePass(EfdRegister r);
EfdStep Closer(const QString& code);
EfdStep ClearKeys(std::vector<int> keys);
EfdStep Action(const QString& name, std::function<void(EfdRun&)> fn);
EfdStep Block9();

struct EfdBlock {
  QString Name;  // "0", "B", ... "9"
  std::vector<EfdStep> Steps;
};

struct EfdLayout {
  QString Code;  // "018"
  // Resource folders of the SQL, searched in this order (":/efd_icms_ipi/layouts_017_018/sql").
  QStringList SqlFolders;
  // Scratch keys cleared when the run starts, in this order.
  std::vector<int> StartKeys;
  // Steps before block 0: validation pre-passes, checks.
  std::vector<EfdStep> Start;
  std::vector<EfdBlock> Blocks;
  // Inconsistency report: its query (empty: none).
  QString InconsistencyQuery;

  // The register of that code anywhere in the layout (the first found), or null.
  const EfdRegister* FindRegister(const QString& code) const;
  // Every register of the layout, parents before their children.
  std::vector<const EfdRegister*> Registers() const;
};

} // namespace korva::efd
