#pragma once
// One run of the EFD ICMS/IPI file: the layout's blocks in order, every register line through the
// line writer, the register, block and file line counts, the count rows under scratch key 2 and
// block 9, the scratch keys and pre-passes, the failure guard and the inconsistency report.
//
//   EfdParams p;
//   p.CodigoEmpresa = 1; p.IdApuracao = 10; p.DataInicial = ...; p.CaminhoArquivo = path;
//   EfdRun run(Layout018(), p);
//   run.Execute();   // "Processamento Concluído!", or the failure after "Erro ao tentar gerar o arquivo!"
//
// The file is written under a temporary name beside the target and moved over it only when the run
// succeeds: a failed run leaves the previous file as it was and nothing else behind.
//
// Every query runs on the module's connection "Data_Base"; each is prepared once in the run and opened
// again with new parameter values for every parent row.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"
#include "platform/db/Variant.h"
#include "platform/rtl/AtomicFile.h"

class Report;
class TQuery;
class TTextFile;

namespace korva::efd {

struct EfdInconsistencias;

// What the launcher hands to the writer.
struct EfdParams {
  int CodigoEmpresa = 0;
  int IdApuracao = 0;
  int GeraBloco1010 = 0;  // kept; this layout always writes register 1010
  QDate DataInicial;
  QDate DataFinal;
  QString CaminhoArquivo;
  Variant ContaContabil;
  // "Finalidade do Arquivo": 0 "Remessa do Arquivo Original", 1 "Remessa do Arquivo Substituto".
  int CodigoFinalidade = 0;
};

// Texts the run shows.
namespace msg {
inline const QString Concluido = QStringLiteral("Processamento Concluído!");
inline const QString Erro = QStringLiteral("Erro ao tentar gerar o arquivo!");
inline const QString SemConfiguracao = QStringLiteral(
    "Não existe Configuração do Exercício cadastrada para o Ano relativo ao período selecionado! ");
inline const QString Inconsistencias = QStringLiteral(
    "O arquivo foi gerado com algumas Inconsistências! Deseja visualizá-las ?");
} // namespace msg

class EfdRun {
public:
  EfdRun(const EfdLayout& layout, const EfdParams& params);
  ~EfdRun();
  EfdRun(const EfdRun&) = delete;
  EfdRun& operator=(const EfdRun&) = delete;

  // The whole run. On failure the file is dropped, "Erro ao tentar gerar o arquivo!" is shown and
  // the failure goes on to the caller (EAbort after a refusal that showed its own message).
  void Execute();

  const EfdLayout& Layout() const { return layout_; }
  const EfdParams& Params() const { return params_; }

  // ---- what registers, gates and actions use --------------------------------------------------

  // Run values, by name in any letter case: codigo_empresa, data_inicial, data_final,
  // id_apuracao_icms (also id_apuracao), codigo_finalidade, and those the layout adds.
  Variant Value(const QString& name) const;
  void SetValue(const QString& name, const Variant& value);
  // Numbers kept by the run (the last-note marker, the inventory total ...), 0 until set.
  double& Number(const QString& name);

  // A field of the current row of the register in hand: for a gate or a binding of a child, its
  // parent's row; for feeds, Compose and AfterRow, the register's own row. Null when no row.
  Variant Row(const QString& field) const;
  // A field of the current row of a register's query (open and on a row), e.g. Field("0000", "UF").
  Variant Field(const QString& code, const QString& field);
  // Whether a register's query has a row. A top-level register's query is opened now with its
  // bindings when it is not open; it is then walked from that first row by its family. A code that
  // the layout does not have counts as no row.
  bool HasRows(const QString& code);
  bool HasRows(const QStringList& codes);  // any of them; every one is opened
  // The query of a register, open on its current row (opened when needed, as HasRows).
  TQuery& Open(const QString& code);

  // A query of the layout by name (its SQL read from the layout's folders); not opened.
  TQuery& Query(const QString& name, bool streaming = true);
  // A query of the layout opened with its parameters bound (explicit bindings, then run values).
  TQuery& OpenQuery(const QString& name, const std::vector<EfdBinding>& bindings = {},
                    bool streaming = false);
  // Runs a statement resource with its parameters bound (explicit bindings, then run values).
  void Exec(const QString& name, const std::vector<EfdBinding>& bindings = {});

  // Line counts: of a register (by counter name), of the block in hand, of the file.
  double Counter(const QString& code) const;
  int BlockLines() const { return blockLines_; }
  int FileLines() const { return fileLines_; }
  // Writes a composed line (without its line end) and counts it for `code`.
  void WriteLine(const QString& text, const QString& code, bool inBlock = true);
  TTextFile& File();

  // Scratch table: one row (CHAVE, CARACTER as text, NUMERO) in the session's CLAUSULA_IN.
  void IncluirClausulaIN(int chave, const QString& caracter, double numero);
  // One value: a number to NUMERO, a text to CARACTER, a date to DATA.
  void InsereValorClausulaIn(int chave, const Variant& valor);
  void ApagaClausulaIn(int chave);
  // Stores a register's count under key 2 (once per run and counter name).
  void StoreCount(const QString& code);

  // The state-registration decision shared by the participant work tables: the registration to
  // write for a row of entity type `tipo`, origin `origem`, state `uf`, registration `inscricao`
  // and entity `idEntidade`; a refused one the entity's record cannot mend goes to scratch key 7.
  QString DecideInscricao(const QString& tipo, const QString& origem, const QString& uf,
                          const QString& inscricao, const Variant& idEntidade);

  // ---- hooks ----------------------------------------------------------------------------------

  // Check of a state registration (0 valid, 1 refused): the frame's ValidaInscricaoEstadual unless
  // replaced; used only while the switch validar_inscricao_estadual is 1.
  std::function<int(const QString& inscricao, const QString& uf)> ValidaInscricao;
  // Shows the inconsistency report on the screen (the preview window).
  std::function<void(Report&)> Preview;
  // Called every few hundred lines, so that the window lets its messages through.
  std::function<void()> Pulse;

  // After a successful run: the file moved into place, with the digest of its bytes; not valid
  // after a failed one.
  const korva::rtl::WrittenFile& Written() const { return written_; }

  // After a run: the count rows (CARACTER, NUMERO) block 9 listed, in file order.
  const std::vector<std::pair<QString, qint64>>& Block9Rows() const { return block9_; }

private:
  struct Frame;
  struct Cached;
  struct MergeState;

  void reset();
  void runStep(const EfdStep& step);
  void writeFamily(const EfdRegister& r, bool feedsOnly);
  void walk(const EfdRegister& r, bool feedsOnly);
  void walkMerged(const EfdRegister& r, bool feedsOnly);
  void processRow(const EfdRegister& r, TQuery& q, bool feedsOnly);
  void resetMerges(const EfdRegister& parent);
  void storeFamily(const EfdRegister& r);
  void closeFamily(const EfdRegister& r);
  void writeCloser(const QString& code);
  void writeBlock9();
  void applyFeeds(const EfdRegister& r);
  TQuery& openRegister(const EfdRegister& r, bool top);
  void bind(TQuery& q, const std::vector<EfdBinding>& bindings, const QString& what);
  Variant bindingValue(const EfdBinding& b);
  Cached& cached(const QString& name, bool streaming, const QString* sql = nullptr);
  QString sqlOf(const QString& name) const;
  void writeQueryLine(const EfdRegister& r, TQuery& q);
  void closeAll() noexcept;
  void readSwitches();
  int valida(const QString& inscricao, const QString& uf);

  const EfdLayout& layout_;
  EfdParams params_;
  QHash<QString, Variant> values_;
  QHash<QString, double> numbers_;
  QHash<QString, double> counters_;
  std::set<QString> stored_;
  std::map<QString, std::unique_ptr<Cached>> queries_;  // by lower-case name
  QHash<QString, const EfdRegister*> registers_;        // by code
  QHash<QString, const EfdRegister*> topLevel_;         // by code: registers of Family and Opener steps
  std::vector<Frame> stack_;
  std::map<const EfdRegister*, MergeState> merges_;
  std::unique_ptr<korva::rtl::AtomicFile> file_;
  std::unique_ptr<TTextFile> text_;
  korva::rtl::WrittenFile written_;
  int blockLines_ = 0;
  int fileLines_ = 0;
  int validarInscricao_ = -1;  // switch, read once per run
  std::vector<std::pair<QString, qint64>> block9_;
};

} // namespace korva::efd
