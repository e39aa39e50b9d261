#pragma once
// Builders of the data the ICMS/IPI period list and ledger read (companies, entities and suppliers,
// history codes, periods with their partial apurações and ledgers, notes with items), and the fixture
// the window tests share: the connection "Data_Base", scripted services, the lookup dialog and the
// period list with its ledger window.
#include <QDate>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "fiscal/icms_ipi/U_ApuracaoIcmsIPI.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"
#include "platform/db/Database.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/TestEnv.h"

namespace apuracao {

QString Texto(const QString& s);
QString Data(const QDate& d);
// One value of the test database, as psql prints it.
QString Valor(const QString& sql);

struct Empresa {
  int Codigo = 1;
  QString Razao = QStringLiteral("Korva Demonstração Comércio Ltda");
  QString Cgc = QStringLiteral("47318295000102");
  QString Inscricao = QStringLiteral("536182070017");
  QString Uf = QStringLiteral("SP");
  QDate VigenciaBlocoK{};
  int GeraBloco1400 = 0;
  int C197Cat66 = 0;
};
void CriaEmpresa(const Empresa& e);

// An entity; `fornecedor` 'A' or 'I' also makes it a supplier of that situation.
void CriaEntidade(int id, int codigo, const QString& nome, const QString& fornecedor = QString());

void CriaHistorico(int id, const QString& descricao, const QString& tipo, int estorno = 0);
// The history codes the tests use: 3 credit, 4 debit reversal, 8 debit.
void CriaHistoricosPadrao();

struct Periodo {
  int Id = 0;
  int Empresa = 1;
  QDate Inicio;
  QDate Fim{};  // the last day of the start's month when not set
  bool Fechado = false;
  QString Crc = QStringLiteral("SP-123456/O-7");
  QString Contador = QStringLiteral("Maria Contadora da Silva");
  int Atividade = 0;
  QString Classificacao{};
  int Escritorio = 0;  // 0: none
  int Historico = 0;   // 0: none
  int DevolucaoDebito = 1;
  int DevolucaoCredito = 1;
  int GeraBlocoK = 0;
};
void CriaPeriodo(const Periodo& p);
// A partial apuração of `principal`.
void CriaParcial(int principal, const Periodo& p);
// The IPI ledger of a period with one entry, and one ICMS-ST ledger row with one entry.
void CriaLivros(int periodo);

struct ItemNota {
  int Cfop = 5102;
  double Valor = 1000;
  double Aliquota = 18;
};
// An outgoing note with its items.
void CriaNotaSaida(int nota, int empresa, const QDate& emissao, const QList<ItemNota>& itens);

}  // namespace apuracao

class ApuracaoTeste : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The server's clock of the connection.
  void Relogio(const QString& momento);
  // The user's denials.
  static void Restringe(bool insere, bool altera, bool exclui);
  // Creates the period list (its create event opens the companies) and shows it.
  TF_ApuracaoIcmsIPI* AbreLista();
  // Goes to the period of that id in the list.
  void Vai(int id);
  // Opens the ledger on the current period and runs `script` inside it.
  void Altera(const std::function<void(TF_ApuracaoIcmsIPIDetalhe*)>& script);
  TF_ApuracaoIcmsIPIDetalhe* Detalhe() const { return F_ApuracaoIcmsIPIDetalhe; }

  std::unique_ptr<TDatabase> db;
  std::optional<ScriptedServices> s;
  TF_ApuracaoIcmsIPI* lista = nullptr;
};
