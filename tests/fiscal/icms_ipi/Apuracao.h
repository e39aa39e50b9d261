#pragma once
// The history codes the ICMS/IPI period list and ledger tests share, and the fixture of the window
// tests: the connection "Data_Base", scripted services, the lookup dialog and the period list with its
// ledger window. The records come from the shared builders (support/Fixtures.h).
#include <QDate>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "fiscal/icms_ipi/U_ApuracaoIcmsIPI.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"
#include "platform/db/Database.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"

namespace apuracao {

using namespace fixture;

// The history codes the tests use: 3 credit, 4 debit reversal, 8 debit.
void CriaHistoricosPadrao();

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
