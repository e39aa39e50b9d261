#include "Historico.h"

#include "frame/Dados.h"
#include "platform/vcl/Dispatch.h"

namespace historico {

void CodigoIcms(int id, const char* tipo, int estorno, const char* extra, const char* subitem) {
  fixture::Executa(QStringLiteral("INSERT INTO korva_fis.historico_icms (id_historico_icms, descricao, "
                                  "descricao_fundamentacao_legal, tipo, estorno, extra_apuracao, codigo_subitem) "
                                  "VALUES (%1, 'Histórico %1', 'Fundamento %1', '%2', %3, %4, %5)")
                       .arg(id)
                       .arg(QLatin1String(tipo))
                       .arg(estorno)
                       .arg(QLatin1String(extra), QLatin1String(subitem)));
}

int Lancamento(int apuracao, int historico, double valor, const QString& colunas, const QString& valores) {
  return fixture::Executa(
             QStringLiteral("INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, "
                            "valor, observacao, codigo_ajuste%4) VALUES (%1, %2, %3, 'Obs', 'SP020001'%5) "
                            "RETURNING id_apuracao_icms_item")
                 .arg(apuracao)
                 .arg(historico)
                 .arg(valor, 0, 'f', 2)
                 .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas,
                      valores.isEmpty() ? QString() : QStringLiteral(", ") + valores))
      .toInt();
}

void Clica(TControl* c) {
  Guarded(c->Widget(), [c] { c->Click(); });
}

QString Valor(const QString& sql) { return fixture::Executa(sql).trimmed(); }

}  // namespace historico

using namespace historico;

void HistoricoTeste::SetUp() {
  ApuracaoTeste::SetUp();
  korva::test::psql(
      "DELETE FROM korva_fis.historico_ipi; DELETE FROM korva_mat.material;"
      "DELETE FROM korva_fin.cliente;");
  fixture::empresa(fixture::Empresa{.CidadeCep = 0});
  fixture::periodo(fixture::Periodo{.Id = kPeriodo, .Inicio = {2024, 12, 1}});
  fixture::periodo(fixture::Periodo{.Id = kFechado, .Inicio = {2024, 11, 1}, .Fechado = true});
  fixture::parcial(kPeriodo, fixture::Periodo{.Id = kParcial, .Inicio = {2024, 12, 1}, .Fim = {2024, 12, 15}});
  CodigoIcms(101, "D", 0, "0");
  CodigoIcms(102, "D", 0, "NULL");
  CodigoIcms(103, "D", 0, "1");
  CodigoIcms(104, "C", 1);
  CodigoIcms(105, "C", 0, "0", "2.10");
  CodigoIcms(106, "C", 0, "0", "7.29");
  CodigoIcms(107, "E", 0);
  CodigoIcms(108, "C", 0, "0", "2.12");
  CodigoIcms(109, "D", 1);
  CodigoIcms(110, "C", 0);
  fixture::historicoIpi(201, QStringLiteral("Dedução IPI"), QStringLiteral("E"));
  fixture::historicoIpi(202, QStringLiteral("Débito IPI"), QStringLiteral("D"));
}

TF_ApuracaoICMSCadHistorico* HistoricoTeste::Lista(const QString& tipo, const QString& detalhe, int id, int parcial) {
  auto* l = Create<TF_ApuracaoICMSCadHistorico>(Application, tipo, detalhe, 1, id, parcial);
  F_ApuracaoICMSCadHistorico = l;
  l->Show();
  return l;
}

QStringList HistoricoTeste::Codigos(TF_ApuracaoICMSCadHistorico* l) {
  QStringList r;
  TQuery* q = l->MainTable;
  q->First();
  while (!q->Eof()) {
    r << q->FieldByName(QStringLiteral("Código"))->AsString();
    q->Next();
  }
  q->First();
  return r;
}
