#include "Apuracao.h"

#include <QCoreApplication>

#include "frame/bases/C_PesquisaGlobal5.h"
#include "support/Conexao.h"

namespace apuracao {

void CriaHistoricosPadrao() {
  historicoIcms(3, QStringLiteral("Outros créditos"), QStringLiteral("C"));
  historicoIcms(4, QStringLiteral("Estorno de débitos"), QStringLiteral("D"), 1);
  historicoIcms(8, QStringLiteral("Devoluções de saídas com crédito outorgado"), QStringLiteral("D"));
}

}  // namespace apuracao

void ApuracaoTeste::SetUp() {
  korva::test::psql(
      "DELETE FROM korva_fis.relacionamento_apuracao_icms;"
      "DELETE FROM korva_fis.apuracao_icms;"
      "DELETE FROM korva_fis.v_nota_saida_icms;"
      "DELETE FROM korva_fis.v_nota_entrada_icms;"
      "DELETE FROM korva_mat.fornecedor;"
      "DELETE FROM korva_ven.entidade;"
      "DELETE FROM korva_fis.historico_icms;"
      "DELETE FROM korva_ven.parametros;"
      "DELETE FROM korva_fis.parametro_livros;"
      "DELETE FROM korva_fis.empresa;"
      "DELETE FROM korva.usuario_restricao;"
      "INSERT INTO korva.config_korva (id) VALUES (1) ON CONFLICT DO NOTHING;"
      "UPDATE korva.config_korva SET permite_alt_periodo_apuracao = 0;");
  s.emplace();
  db = abreConexao();
  CriaPesquisaGlobal5(Application);
}

void ApuracaoTeste::TearDown() {
  LiberaPesquisaGlobal5();
  Application->DestroyComponents();
  QCoreApplication::processEvents();
  lista = nullptr;
  if (db->InTransaction()) db->Rollback();
  db->Close();
  db.reset();
  s.reset();
}

void ApuracaoTeste::Relogio(const QString& momento) {
  db->Execute(QStringLiteral("SET korva.relogio_servidor = '%1'").arg(momento));
}

void ApuracaoTeste::Restringe(bool insere, bool altera, bool exclui) {
  korva::test::psql(QStringLiteral("DELETE FROM korva.usuario_restricao;"
                                   "INSERT INTO korva.usuario_restricao (usuario, form, no_insert, no_update, no_delete)"
                                   " VALUES (session_user, NULL, %1, %2, %3);")
                        .arg(int(insere))
                        .arg(int(altera))
                        .arg(int(exclui)));
}

TF_ApuracaoIcmsIPI* ApuracaoTeste::AbreLista() {
  Application->CreateForm(F_ApuracaoIcmsIPI);
  lista = F_ApuracaoIcmsIPI;
  lista->Show();
  return lista;
}

void ApuracaoTeste::Vai(int id) { ASSERT_TRUE(lista->MainTable->Locate(QStringLiteral("ID_APURACAO_ICMS"), id)); }

void ApuracaoTeste::Altera(const std::function<void(TF_ApuracaoIcmsIPIDetalhe*)>& script) {
  s->ExpectModal([script](TForm* w) { script(static_cast<TF_ApuracaoIcmsIPIDetalhe*>(w)); });
  Detalhe()->AlteraRegistro(lista->MainTable);
}
