#pragma once
// What the ECD run does before it creates the file: the head company, the period check, the branch
// list (scratch key 3) and the consolidated branches (key 4), the field checks, the fiscal-year
// configuration with its accountant check, and the company's CNPJ, state and postal code. A refusal carries its
// message, its dialog type and the control that takes the focus; the window shows it and the run
// ends with no file.
//
//   EcdEntrada e; e.Layout = "9.00"; e.CodigoEmpresa = 10; ...
//   if (auto r = ChecaGeracao(e)) { MessageDlg(r->Texto, r->Tipo, mbOK); focus(r->Foco); return; }
//
// Every query runs on the connection "Data_Base".
#include <QDate>
#include <QString>
#include <array>
#include <optional>

#include "platform/vcl/Services.h"

namespace korva::ecd {

// The empty text of a date field.
inline const QString kDataVazia = QStringLiteral("  /  /    ");

struct EcdEntrada {
  QString Layout = QStringLiteral("9.00");
  int CodigoEmpresa = 0;
  QString FormaEscrituracao;  // the company's FORMA_ESCRITURACAO_SPED (layout 1.00's accountant check)
  QDate DataInicial;          // invalid: the field is empty
  QDate DataFinal;
  QString TextoDataInicial;
  QString TextoDataFinal;
  QString Ordem;
  QString Caminho;
  QString Filiais;            // the branch memo's text, one code a line
  double IdApuracao = 0;
  bool Consolidada = false;   // ESCRITURACAO_CONSOLIDADA of the selected period
  // The "Natureza do Livro" boxes CheckBox1 to CheckBox12, in their order.
  std::array<bool, 12> Naturezas{};
};

struct EcdRecusa {
  QString Texto;
  TMsgDlgType Tipo = mtError;
  QString Foco;  // "MemoFilial", "cxDateEdit1", "cxDateEdit2", "Edit2", "EditCaminho"; empty: none
};

// The head company of a company: the company of a branch row whose own company it is, else the
// company itself; 0 when neither exists.
int EmpresaMatriz(double codigoEmpresa);

// Steps before the file; nothing when the run may go on. Keys 3 and 4 are left as these steps
// leave them, also on a refusal.
std::optional<EcdRecusa> ChecaGeracao(const EcdEntrada& e);

// The output file: the path itself when the ledger window hands it over, else "ECD.txt" in the
// folder the path names.
QString NomeArquivoEcd(const QString& caminho, bool ledger);

// Texts of the refusals.
namespace msg {
inline const QString Periodo = QStringLiteral(
    "Período não permitido nesta versão. Para datas até 31/12/2013 utilizar a versão anterior específica para o "
    "período!");
inline const QString DataInicial = QStringLiteral("É necessário informar a Data Inicial!");
inline const QString DataFinal = QStringLiteral("É necessário informar a Data Final!");
inline const QString DataFinalMaior = QStringLiteral("A Data Final deverá ser maior que a Data Inicial!");
inline const QString Ordem = QStringLiteral("É necessário preencher o campo Ordem!");
inline const QString OrdemNumerica = QStringLiteral("O campo Ordem deve ser numérico!");
inline const QString Caminho = QStringLiteral("É necessário informar o Caminho onde o Arquivo será gerado!");
inline const QString Contador = QStringLiteral(
    "É necessário informar o nome do Contador no Cadastro de Configuração do Exercício Contábil ou o período de "
    "configuração do exercício não é mesmo da geração do arquivo, para a Empresa");
inline const QString Contador100 =
    QStringLiteral("É necessário informar o nome do Contador no Cadastro de Configuração do Exercício Contábil, para a Empresa");
inline const QString Concluido = QStringLiteral("Processamento Concluído!");
// "Filial (" + the line + ") não cadastrada para empresa informada!"
QString FilialNaoCadastrada(const QString& linha);
} // namespace msg

} // namespace korva::ecd
