#include "support/FixturesContabil.h"

#include "support/TestEnv.h"

namespace contabil {

namespace {
QString Data(const QDate& d) { return QStringLiteral("DATE '%1'").arg(d.toString(Qt::ISODate)); }
QString Texto(const QString& s) { return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\''; }
}  // namespace

QString Valor(const QString& sql) { return korva::test::psql(sql).trimmed(); }

void CriaEmpresa(int codigo, const QString& razao) {
  korva::test::psql(QStringLiteral("INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, uf) VALUES (%1, %2, 'SP')")
                        .arg(codigo)
                        .arg(Texto(razao)));
}

void CriaFilial(int empresa, int empresaFilial, int idFilial) {
  korva::test::psql(QStringLiteral("INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial, id_filial)"
                                   " VALUES (%1, %2, %3)")
                        .arg(empresa)
                        .arg(empresaFilial)
                        .arg(idFilial));
}

void CriaConta(int empresa, int codigo, const QString& classificacao, int grupo, const QString& descricao) {
  korva::test::psql(ContaSql(empresa, codigo, classificacao, grupo, descricao));
}

QString ContaSql(int empresa, int codigo, const QString& classificacao, int grupo, const QString& descricao) {
  return QStringLiteral("INSERT INTO korva_fis.conta_contabil (codigo_empresa, codigo_conta_contabil, classificacao, conta,"
                        " descricao, grupo_contas, sequencial_pai, data_criacao)"
                        " SELECT %1, %2, %3, %2::text, %4, %5,"
                        " (SELECT p.codigo_conta_contabil FROM korva_fis.conta_contabil p WHERE p.codigo_empresa = %1"
                        "   AND p.classificacao = regexp_replace(%3, '\\.[^.]*$', '')), DATE '2020-01-01'")
      .arg(empresa)
      .arg(codigo)
      .arg(Texto(classificacao))
      .arg(Texto(descricao.isEmpty() ? QStringLiteral("Conta ") + classificacao : descricao))
      .arg(grupo);
}

void CriaLancamento(int id, int empresa, int filial, const QDate& data, const QList<Item>& itens, int origem) {
  QString sql = QStringLiteral("INSERT INTO korva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa,"
                               " id_filial, numero_lancamento, data_lancamento, origem) VALUES (%1, %2, %3, %1, %4, %5);")
                    .arg(id)
                    .arg(empresa)
                    .arg(filial == 0 ? QStringLiteral("NULL") : QString::number(filial))
                    .arg(Data(data))
                    .arg(origem);
  int seq = 0;
  for (const Item& i : itens)
    sql += QStringLiteral("INSERT INTO korva_fis.item_lancamento_contabil (id_item_lancamento, id_lancamento_contabil,"
                          " sequencia, codigo_conta_contabil, tipo, valor) VALUES (%1, %2, %3, %4, '%5', %6);")
               .arg(i.Id ? QString::number(i.Id) : QStringLiteral("nextval('korva_fis.sq_item_lancamento_contabil')"))
               .arg(id)
               .arg(++seq)
               .arg(i.Conta)
               .arg(QChar::fromLatin1(i.Tipo))
               .arg(i.Valor, 0, 'f', 2);
  korva::test::psql(sql);
}

void CriaPeriodo(const Periodo& p) {
  korva::test::psql(QStringLiteral("INSERT INTO korva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa,"
                                   " data_inicial, data_final, data_fechamento, usuario_fechamento,"
                                   " ecf_contador_nome) VALUES (%1, %2, %3, %4, %5, %6, 'Contador do período %1')")
                        .arg(p.Id)
                        .arg(p.Empresa)
                        .arg(Data(p.Inicio), Data(p.Fim))
                        .arg(p.Fechado ? QStringLiteral("TIMESTAMP '2023-02-10 09:00:00'") : QStringLiteral("NULL"))
                        .arg(p.Fechado ? QStringLiteral("'CONTADOR'") : QStringLiteral("NULL")));
}

void CriaFilhosPeriodo(int periodo, int empresa, int lancamento, int conta) {
  korva::test::psql(
      QStringLiteral(
          "INSERT INTO korva_fis.lancamento_extemporaneo VALUES (%3, %1, 'tardio');"
          "INSERT INTO korva_fis.ecd_empresa_consolidada (id_apuracao_contabil, codigo_empresa) VALUES (%1, %2);"
          "INSERT INTO korva_fis.ecd_conta_consolidada VALUES (%1, %4, %2, %4);"
          "INSERT INTO korva_fis.ecd_valor_eliminado VALUES (%1, %4, %2, %4, 10, 'D');"
          "INSERT INTO korva_fis.apuracao_lalur_tabela_rfb VALUES (%1, 'T%1', NULL) ON CONFLICT DO NOTHING;"
          "INSERT INTO korva_fis.apuracao_lalur_contas_parteb (id_lalur_contas_parteb, id_apuracao_contabil,"
          " id_apuracao_lalur_tabela_rfb, codigo_conta) VALUES (%1, %1, %1, 'PB');"
          "INSERT INTO korva_fis.tipo_lancamento_lalur VALUES (%1, '2', 'Adição', 'A') ON CONFLICT DO NOTHING;"
          "INSERT INTO korva_fis.tipo_lancamento_lacs VALUES (%1, '2', 'Adição', 'A') ON CONFLICT DO NOTHING;"
          "INSERT INTO korva_fis.apuracao_lalur VALUES (%1, %1, %1, DATE '2022-01-01', DATE '2022-12-31', 5, NULL);"
          "INSERT INTO korva_fis.apuracao_lalur_contas VALUES (%1, %1, %4, 5, 'D');"
          "INSERT INTO korva_fis.apuracao_lalur_lancamentos VALUES (%1, %3);"
          "INSERT INTO korva_fis.apuracao_lalur_lanc_parteb VALUES (%1, %1, %1, 5, 'D');"
          "INSERT INTO korva_fis.apuracao_lacs VALUES (%1, %1, %1, DATE '2022-01-01', DATE '2022-12-31', 5, NULL);"
          "INSERT INTO korva_fis.apuracao_lacs_contas VALUES (%1, %1, %4, 5, 'D');"
          "INSERT INTO korva_fis.apuracao_lacs_lanc_parteb VALUES (%1, %1, %1, 5, 'D');"
          "INSERT INTO korva_fis.tipo_lancamento_l210 VALUES (%1, '1', 'Estoque') ON CONFLICT DO NOTHING;"
          "INSERT INTO korva_fis.apuracao_l210 VALUES (%1, %1, %1, DATE '2022-01-01', DATE '2022-12-31', 7);")
          .arg(periodo)
          .arg(empresa)
          .arg(lancamento)
          .arg(conta));
}

void MontaSaldoConta(int empresa) {
  korva::test::psql(QStringLiteral("SELECT pkg_conta_contabil.monta_saldo_conta(%1)").arg(empresa));
}

}  // namespace contabil

namespace contabil {

void DescreveLancamento(int lancamento, int historico, const QString& documento, int sequencialDia,
                        const QString& complemento) {
  auto texto = [](const QString& t) {
    return t.isEmpty() ? QStringLiteral("NULL") : u'\'' + QString(t).replace(u'\'', QStringLiteral("''")) + u'\'';
  };
  korva::test::psql(QStringLiteral("UPDATE korva_fis.lancamento_contabil SET id_historico = %2, documento = %3,"
                                   " sequencial_dia = %4, complemento = %5 WHERE id_lancamento_contabil = %1")
                        .arg(lancamento)
                        .arg(historico ? QString::number(historico) : QStringLiteral("NULL"))
                        .arg(texto(documento))
                        .arg(sequencialDia ? QString::number(sequencialDia) : QStringLiteral("NULL"))
                        .arg(texto(complemento)));
}

}  // namespace contabil
