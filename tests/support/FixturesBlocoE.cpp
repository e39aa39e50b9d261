#include "support/FixturesBlocoE.h"

#include "support/Fixtures.h"

namespace fixture {

namespace {

QString Flag(int v) { return QString::number(v); }

} // namespace

void historicoIcmsEfd(const HistoricoIcms& h) {
  Executa(QStringLiteral("INSERT INTO korva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno, extra_apuracao, "
                         "efd_gia, codigo_ajuste) VALUES (%1, %2, %3, %4, %5, %6, %7)")
              .arg(h.Id)
              .arg(Texto(h.Descricao.isEmpty() ? QStringLiteral("Histórico %1").arg(h.Id) : h.Descricao), Texto(h.Tipo),
                   Flag(h.Estorno), Flag(h.ExtraApuracao), Flag(h.EfdGia), Texto(h.CodigoAjuste)));
}

int ajusteIcms(const AjusteIcms& a) {
  return Executa(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, codigo_ajuste, "
                                "observacao, valor, origem, automatico, tipo_ajuste, data_vencimento) "
                                "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9) RETURNING id_apuracao_icms_item")
                     .arg(a.Periodo)
                     .arg(Chave(a.Historico), Texto(a.Codigo), Texto(a.Observacao), Numero(a.Valor), Texto(a.Origem),
                          Flag(a.Automatico), Texto(a.TipoAjuste), Data(a.Vencimento)))
      .toInt();
}

void infoAdicional(const InfoAdicional& i) {
  Executa(QStringLiteral("INSERT INTO korva_fis.historico_icms_inf_adicionais (id_apuracao_icms_item, documento_arrecadacao, "
                         "numero_processo, origem_processo, descricao, descricao_complementar) VALUES (%1, %2, %3, %4, %5, %6)")
              .arg(i.Ajuste)
              .arg(Texto(i.Documento), Texto(i.Processo), Flag(i.OrigemProcesso), Texto(i.Descricao), Texto(i.Complemento)));
}

int documentoAjuste(const DocumentoAjuste& d) {
  const int id = Executa(QStringLiteral("INSERT INTO korva_fis.historico_icms_doc (id_apuracao_icms_item, id_entidade_emitente, "
                                        "numero_documento, tipo, serie, subserie, emissao, chave_acesso, modelo) "
                                        "SELECT %1, %2, %3, 'E', %4, %5, %6, %7, id_modelo_documento_efd "
                                        "FROM korva_fis.modelo_documento_efd WHERE codigo = %8 "
                                        "RETURNING id_historico_icms_doc")
                             .arg(d.Ajuste)
                             .arg(Chave(d.Entidade))
                             .arg(d.Numero)
                             .arg(Texto(d.Serie), Texto(d.Subserie), Data(d.Emissao), Texto(d.Chave), Texto(d.Modelo)))
                     .toInt();
  for (const auto& [material, valor] : d.Itens)
    Executa(QStringLiteral("INSERT INTO korva_fis.historico_icms_doc_itens (id_historico_icms_doc, codigo_material, "
                           "valor_ajuste) VALUES (%1, %2, %3)")
                .arg(id)
                .arg(material)
                .arg(Numero(valor)));
  return id;
}

void totaisPeriodo(int periodo, const TotaisPeriodo& t) {
  Executa(QStringLiteral("UPDATE korva_fis.apuracao_icms SET valor_saida = %1, valor_entrada = %2, estorno_credito = %3, "
                         "estorno_debito = %4, saldo_credor_periodo_anterior = %5, saldo_devedor = %6, deducao = %7, "
                         "imposto_recolher = %8, saldo_credor_transportar = %9, id_tabela_obrigacao_icms = %10, "
                         "codigo_receita_efd = %11, data_vencimento_recolher = %12 WHERE id_apuracao_icms = %13")
              .arg(Numero(t.Saida), Numero(t.Entrada), Numero(t.EstornoCredito), Numero(t.EstornoDebito),
                   Numero(t.SaldoAnterior), Numero(t.SaldoDevedor), Numero(t.Deducao), Numero(t.Recolher),
                   Numero(t.SaldoTransportar))
              .arg(Chave(t.Obrigacao), Texto(t.Receita), Data(t.Vencimento))
              .arg(periodo));
}

int livroDifal(const LivroDifal& l) {
  return Executa(QStringLiteral("INSERT INTO korva_fis.apuracao_difal (id_apuracao_icms, uf, origem, valor_saida_difal, "
                                "valor_entrada_difal, valor_saida_fcp, valor_entrada_fcp, saldo_credor_periodo_anterior, "
                                "saldo_devedor, deducao, imposto_recolher, saldo_credor_transportar, estorno_credito, "
                                "estorno_debito, codigo_receita_efd, data_vencimento_recolher, id_tabela_obrigacao_icms) "
                                "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17) "
                                "RETURNING id_apuracao_difal")
                     .arg(l.Periodo)
                     .arg(Texto(l.Uf), Texto(l.Origem), Numero(l.SaidaDifal), Numero(l.EntradaDifal), Numero(l.SaidaFcp),
                          Numero(l.EntradaFcp), Numero(l.SaldoAnterior), Numero(l.SaldoDevedor), Numero(l.Deducao))
                     .arg(Numero(l.Recolher), Numero(l.SaldoTransportar), Numero(l.EstornoCredito), Numero(l.EstornoDebito),
                          Texto(l.Receita), Data(l.Vencimento), Chave(l.Obrigacao)))
      .toInt();
}

void ajusteDifal(int livro, int historico, const QString& codigo, double valor) {
  Executa(QStringLiteral("INSERT INTO korva_fis.apuracao_difal_item (id_apuracao_difal, id_historico_icms, codigo_ajuste, valor) "
                         "VALUES (%1, %2, %3, %4)")
              .arg(livro)
              .arg(historico)
              .arg(Texto(codigo), Numero(valor)));
}

void ajusteSt(int livro, int periodo, int historico, const QString& codigo, double valor) {
  Executa(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_st_item (id_apuracao_icms_st, id_apuracao_icms, "
                         "id_historico_icms, codigo_ajuste, valor) VALUES (%1, %2, %3, %4, %5)")
              .arg(livro)
              .arg(periodo)
              .arg(historico)
              .arg(Texto(codigo), Numero(valor)));
}

void livroIpiEfd(const LivroIpi& l) {
  Executa(QStringLiteral("INSERT INTO korva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa, ano, mes, data_inicial, "
                         "data_final, saldo_credor_periodo_anterior, valor_saida, valor_entrada, estorno_debito, "
                         "estorno_credito, saldo_credor_transportar, imposto_recolher) "
                         "SELECT id_apuracao_icms, codigo_empresa, ano, mes, data_inicial, data_final, %1, %2, %3, %4, %5, "
                         "%6, %7 FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = %8")
              .arg(Numero(l.SaldoAnterior), Numero(l.Saida), Numero(l.Entrada), Numero(l.EstornoDebito),
                   Numero(l.EstornoCredito), Numero(l.SaldoTransportar), Numero(l.Recolher))
              .arg(l.Periodo));
}

void ajusteIpi(int periodo, int historico, const QString& codigo, double valor, const QString& observacao) {
  Executa(QStringLiteral("INSERT INTO korva_fis.apuracao_ipi_item (id_apuracao_ipi, id_historico_ipi, codigo_ajuste, valor, "
                         "observacao) VALUES (%1, %2, %3, %4, %5)")
              .arg(periodo)
              .arg(historico)
              .arg(Texto(codigo), Numero(valor), Texto(observacao)));
}

} // namespace fixture
