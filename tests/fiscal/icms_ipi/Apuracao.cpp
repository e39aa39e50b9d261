#include "Apuracao.h"

#include <QCoreApplication>

#include "frame/bases/C_PesquisaGlobal5.h"

namespace apuracao {

QString Texto(const QString& s) {
  if (s.isNull()) return QStringLiteral("NULL");
  QString t = s;
  t.replace(u'\'', QStringLiteral("''"));
  return u'\'' + t + u'\'';
}

QString Data(const QDate& d) { return d.isValid() ? Texto(d.toString(Qt::ISODate)) : QStringLiteral("NULL"); }

QString Valor(const QString& sql) { return korva::test::psql(sql); }

namespace {
QString IdOuNulo(int id) { return id > 0 ? QString::number(id) : QStringLiteral("NULL"); }
}  // namespace

void CriaEmpresa(const Empresa& e) {
  korva::test::psql(QStringLiteral("INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, tipo_pessoa, cgc, "
                                   "inscricao_estadual, uf, perfil_efd, data_vigencia_bloco_k, gera_bloco_1400, "
                                   "gera_registro_c197_pcat66) VALUES (%1, %2, 'J', %3, %4, %5, 'A', %6, %7, %8)")
                        .arg(e.Codigo)
                        .arg(Texto(e.Razao), Texto(e.Cgc), Texto(e.Inscricao), Texto(e.Uf), Data(e.VigenciaBlocoK))
                        .arg(e.GeraBloco1400)
                        .arg(e.C197Cat66));
}

void CriaEntidade(int id, int codigo, const QString& nome, const QString& fornecedor) {
  korva::test::psql(QStringLiteral("INSERT INTO korva_ven.entidade (id_entidade, codigo_entidade, nome, fantasia) "
                                   "VALUES (%1, %2, %3, %3)")
                        .arg(id)
                        .arg(codigo)
                        .arg(Texto(nome)));
  if (!fornecedor.isEmpty())
    korva::test::psql(QStringLiteral("INSERT INTO korva_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, "
                                     "situacao) VALUES (%1, %1, %2, %3)")
                          .arg(id)
                          .arg(Texto(nome), Texto(fornecedor)));
}

void CriaHistorico(int id, const QString& descricao, const QString& tipo, int estorno) {
  korva::test::psql(QStringLiteral("INSERT INTO korva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno) "
                                   "VALUES (%1, %2, %3, %4)")
                        .arg(id)
                        .arg(Texto(descricao), Texto(tipo))
                        .arg(estorno));
}

void CriaHistoricosPadrao() {
  CriaHistorico(3, QStringLiteral("Outros créditos"), QStringLiteral("C"));
  CriaHistorico(4, QStringLiteral("Estorno de débitos"), QStringLiteral("D"), 1);
  CriaHistorico(8, QStringLiteral("Devoluções de saídas com crédito outorgado"), QStringLiteral("D"));
}

void CriaPeriodo(const Periodo& p) {
  const QDate fim = p.Fim.isValid() ? p.Fim : QDate(p.Inicio.year(), p.Inicio.month(), p.Inicio.daysInMonth());
  korva::test::psql(
      QStringLiteral("INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, ano, mes, tipo, data_inicial, "
                     "data_final, atividade_preponderante, efd_clas_estab_ind, nome_contador, crc_contador, "
                     "id_entidade_escritorio, id_historico_icms, devolucao_saida_debito_e110, "
                     "devolucao_saida_credito_e110, gera_bloco_k, usuario_fechamento, data_fechamento) "
                     "VALUES (%1, %2, %3, %4, 'P', %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17)")
          .arg(p.Id)
          .arg(p.Empresa)
          .arg(p.Inicio.year())
          .arg(p.Inicio.month())
          .arg(Data(p.Inicio), Data(fim))
          .arg(p.Atividade)
          .arg(Texto(p.Classificacao), Texto(p.Contador), Texto(p.Crc), IdOuNulo(p.Escritorio), IdOuNulo(p.Historico))
          .arg(p.DevolucaoDebito)
          .arg(p.DevolucaoCredito)
          .arg(p.GeraBlocoK)
          .arg(p.Fechado ? QStringLiteral("'CONTADOR'") : QStringLiteral("NULL"),
               p.Fechado ? QStringLiteral("'%1 10:00:00'").arg(fim.addDays(5).toString(Qt::ISODate))
                         : QStringLiteral("NULL")));
}

void CriaParcial(int principal, const Periodo& p) {
  CriaPeriodo(p);
  korva::test::psql(QStringLiteral("INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, "
                                   "id_apuracao_icms_principal) VALUES (%1, %2)")
                        .arg(p.Id)
                        .arg(principal));
}

void CriaLivros(int periodo) {
  korva::test::psql(
      QStringLiteral("INSERT INTO korva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa) "
                     "SELECT id_apuracao_icms, codigo_empresa FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = %1;"
                     "INSERT INTO korva_fis.apuracao_ipi_item (id_apuracao_ipi, valor) VALUES (%1, 10);"
                     "INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms, uf, valor_saida) VALUES (%1, 'MG', 600);"
                     "INSERT INTO korva_fis.apuracao_icms_st_item (id_apuracao_icms_st, id_apuracao_icms, valor) "
                     "SELECT id_apuracao_icms_st, %1, 5 FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = %1;")
          .arg(periodo));
}

void CriaNotaSaida(int nota, int empresa, const QDate& emissao, const QList<ItemNota>& itens) {
  int n = 0;
  for (const ItemNota& i : itens) {
    ++n;
    korva::test::psql(QStringLiteral("INSERT INTO korva_fis.v_nota_saida_icms (id_nota_fiscal, codigo_empresa, documento, "
                                     "serie, data_emissao, uf, numero_item, cfop, valor_contabil, base_calculo_icms, "
                                     "aliquota_icms, valor_icms) VALUES (%1, %2, '%1', '1', %3, 'SP', %4, %5, %6, %6, %7, %8)")
                          .arg(nota)
                          .arg(empresa)
                          .arg(Data(emissao))
                          .arg(n)
                          .arg(i.Cfop)
                          .arg(i.Valor)
                          .arg(i.Aliquota)
                          .arg(i.Valor * i.Aliquota / 100));
  }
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
  db = std::make_unique<TDatabase>();
  db->DatabaseName = QStringLiteral("Data_Base");
  db->Params = QStringList{QStringLiteral("SERVER NAME=") + korva::test::serverName(),
                           QStringLiteral("USER NAME=") + korva::test::superUser()};
  db->Open();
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
