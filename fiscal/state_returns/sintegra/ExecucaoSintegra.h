#pragma once
// One run of the Sintegra file as a layout over the state returns' run: records 10 to 86 and the two
// groups of record 88 (Mato Grosso do Sul's for a company of that state, the GRF group with "Tipo 88
// GRF") from their queries (":/state_returns/sintegra/sql/Q_Registro<nn>.sql"), each line of the
// width table with the Sintegra forms, and the two lines of record 90 from the counts of what was
// written. The last line of the file keeps no CR LF. The side files of records 54 and 71 are written
// beside the file and moved into place with it, after a complete run only; a transport document
// without the note it carries is a line of record 71's side file and none of the file. Record 75
// describes every product the file names: those of 54 (with "Tipo 54, 75"), of 74 and of 77.
//
//   ExecucaoSintegra run(path);
//   run.SetValue("codigo_empresa", 1); ... (see Parametros)
//   run.Executa();
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "fiscal/state_returns/common/ExecucaoRetorno.h"
#include "fiscal/state_returns/sintegra/FormasSintegra.h"
#include "frame/sped/SpedRegistry.h"

namespace korva::rtl {
class AtomicFile;
}

namespace korva::retornos::sintegra {

namespace arquivo {
inline const QString Inconsistencia54 = QStringLiteral("Inconsistência Registro54.txt");
inline const QString Inconsistencia71 = QStringLiteral("Inconsistência Registro71.txt");
}  // namespace arquivo

// The inputs of a run, as the window hands them.
struct Parametros {
  int CodigoEmpresa = 0;
  QDate DataInicial;
  QDate DataFinal;
  QString Uf;                 // participant state filter; empty: every state
  bool Tipo54e75 = false;
  bool Tipo74 = false;
  QDate DataBase;             // of record 74 and the inventory items of 75
  bool Grf = false;           // "Tipo 88 GRF"
  int Natureza = 3;           // "Código Operação" item, 1 to 3
  int Finalidade = 1;         // 1 normal, 2 rectification
  QString Saida = QStringLiteral("S");
  QString Entrada = QStringLiteral("S");
  QString UfEmpresa;          // the company's state; "MS" writes the MS group of record 88
};

const korva::sped::SpedLayout& LeiauteSintegra();
const CamposSintegra& TabelaSintegra();
// The layout, for the registry of every layout.
void RegistraLeiauteSintegra(korva::sped::SpedRegistry& registry);

class ExecucaoSintegra;

// What the file's named hooks see besides a return's context: its lines by the Sintegra forms, the
// columns of the register in hand's query and the side files' lines.
class ContextoSintegra : public ContextoRetorno {
public:
  explicit ContextoSintegra(ExecucaoSintegra& run);
  // The line of a record from `valor`, by field name.
  QString LinhaSintegra(const QString& codigo, const std::function<Variant(const QString&)>& valor) const;
  // The line `linha` of the width table for the current row of the register in hand's query.
  QString LinhaDaConsulta(const QString& linha);
  // Before the register in hand's query opens: its columns are found again at its first line.
  void AbreConsulta();
  void Inconsistencia54(const QString& linha);
  void Inconsistencia71(const QString& linha);
  // Record 54 was asked for: its side file of an earlier run goes when this one has no line for it.
  void Pede54();

private:
  ExecucaoSintegra& sintegra_;
};

using GanchosSintegra = korva::sped::SpedHooks<ContextoSintegra>;

class ExecucaoSintegra : public ExecucaoRetorno {
public:
  explicit ExecucaoSintegra(const QString& path);
  ~ExecucaoSintegra() override;

  static ExecucaoSintegra& Of(korva::sped::SpedRun& run);
  void Define(const Parametros& p);

  // The line of a record for the current row (or for `valor`, when given).
  QString Linha(korva::sped::SpedRun& run, const QString& codigo,
                const std::function<Variant(const QString&)>& valor = {}) const;
  // The line `linha` of the width table for the current row of register `registro`'s query.
  QString LinhaDaConsulta(const QString& registro, const QString& linha);
  // Before register `registro`'s query opens: its columns are found again at its first line.
  void AbreConsulta(const QString& registro, TQuery& consulta);

  // The side files' lines of this run.
  QStringList Inconsistencias54;
  QStringList Inconsistencias71;
  bool Escreveu54 = false;
  // After a complete run: whether a side line was written (the window shows "&Inconsistência").
  bool TemInconsistencia() const { return !Inconsistencias54.isEmpty() || !Inconsistencias71.isEmpty(); }

protected:
  void Begin() override;
  void Completed() override;
  void Failed() override;

private:
  void preparaLaterais();
  // The columns of a register's query: by the position of the width table's fields, for each line
  // it makes (-1: a run value, the same for every row), and the others read by name.
  struct Leitura {
    std::vector<int> Indices;
    std::vector<Variant> Valores;
  };
  struct Colunas {
    TQuery* Consulta = nullptr;
    QHash<QString, Leitura> PorLinha;
    std::vector<std::pair<QString, int>> Outras;
  };
  int coluna(Colunas& c, const QString& nome);
  QHash<QString, Colunas> colunas_;
  std::unique_ptr<korva::rtl::AtomicFile> lateral54_;
  std::unique_ptr<korva::rtl::AtomicFile> lateral71_;
};

}  // namespace korva::retornos::sintegra
