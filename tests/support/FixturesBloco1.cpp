#include "support/FixturesBloco1.h"

#include "support/Fixtures.h"

namespace fixture {

void invoice(const Invoice& i) {
  Executa(QStringLiteral("INSERT INTO korva_ven.invoice (id_invoice, codigo_empresa, numero, tipo_declaracao, "
                         "numero_declaracao, data_declaracao, numero_re, numero_bl, data_bl, data_averbacao_sd, "
                         "codigo_pais_destino) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11)")
              .arg(i.Id)
              .arg(i.Empresa)
              .arg(Texto(QStringLiteral("INV-%1").arg(i.Id)))
              .arg(i.TipoDeclaracao)
              .arg(Texto(i.NumeroDeclaracao), Data(i.DataDeclaracao), Texto(i.NumeroRe), Texto(i.NumeroBl),
                   Data(i.DataBl), Data(i.Averbacao), Chave(i.Pais)));
}

void ordemVenda(int id, int empresa, const QString& situacao) {
  Executa(QStringLiteral("INSERT INTO korva_ven.ordem_venda (id_ordem_venda, codigo_empresa, situacao) VALUES (%1, %2, %3)")
              .arg(id)
              .arg(empresa)
              .arg(Texto(situacao)));
}

void container(int id, int invoice, int ordem, int indireta, int fornecedor) {
  Executa(QStringLiteral("INSERT INTO korva_ven.container (id_container, id_invoice, id_ordem_venda, numero, "
                         "exportacao_indireta, codigo_fornecedor_ind) VALUES (%1, %2, %3, 'CNT-%1', %4, %5)")
              .arg(id)
              .arg(invoice)
              .arg(ordem)
              .arg(indireta)
              .arg(Chave(fornecedor)));
}

void notaDaOrdem(int nota, int empresa, int ordem) {
  Executa(QStringLiteral("INSERT INTO korva_mat.nota_saida (id_nota_fiscal, codigo_empresa, id_ordem_venda) "
                         "VALUES (%1, %2, %3) ON CONFLICT (id_nota_fiscal) DO UPDATE SET id_ordem_venda = %3")
              .arg(nota)
              .arg(empresa)
              .arg(ordem));
}

void compraIndireta(int id, int container, const QString& produto, int nota, double quantidade, const QString& unidade) {
  Executa(QStringLiteral("INSERT INTO korva_ven.container_export_indireta (id_container_export_indireta, id_container, "
                         "codigo_produto, id_nota_fiscal, quantidade, unidade) VALUES (%1, %2, %3, %4, %5, %6)")
              .arg(id)
              .arg(container)
              .arg(Texto(produto))
              .arg(nota)
              .arg(Numero(quantidade), Texto(unidade)));
}

void contingencia(int id, int empresa, const QString& serie, const QString& autorizacao) {
  Executa(QStringLiteral("INSERT INTO korva_ven.parametros_nfe_contingencia (id_parametros_nfe_contingencia, "
                         "codigo_empresa, serie, numero_autorizacao) VALUES (%1, %2, %3, %4)")
              .arg(id)
              .arg(empresa)
              .arg(Texto(serie), Texto(autorizacao)));
}

void emContingencia(int nota, int parametro, const QString& forma) {
  Executa(QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET forma_emissao = %1, id_parametros_nfe_contingencia = %2 "
                         "WHERE id_nota_fiscal = %3")
              .arg(Texto(forma))
              .arg(parametro)
              .arg(nota));
}

void inutilizacao(int id, int empresa, const QString& serie, int inicial, int final, const QDate& data) {
  Executa(QStringLiteral("INSERT INTO korva_mat.inutilizacao_nfe (id_inutilizacao_nfe, codigo_empresa, serie, "
                         "numero_inicial, numero_final, data_criacao) VALUES (%1, %2, %3, %4, %5, %6)")
              .arg(id)
              .arg(empresa)
              .arg(Texto(serie))
              .arg(inicial)
              .arg(final)
              .arg(Data(data)));
}

void operadora(int id, int entidade) {
  Executa(QStringLiteral("INSERT INTO korva_pdv.cartao_operadora (id_cartao_operadora, descricao, id_entidade) "
                         "VALUES (%1, 'Operadora %1', %2)")
              .arg(id)
              .arg(entidade));
}

void cupomCartao(int id, int empresa, int operadora, double valor, const QDate& data, int categoria,
                 const QString& situacao) {
  Executa(QStringLiteral("INSERT INTO korva_pdv.cupom (id_cupom, codigo_empresa, id_categoria_pedido, data_emissao, "
                         "situacao, valor_total) VALUES (%1, %2, %3, %4, %5, %6); "
                         "INSERT INTO korva_pdv.cupom_recebimento (id_cupom_recebimento, id_cupom, forma, "
                         "id_cartao_operadora, valor) VALUES (%1, %1, 'C', %7, %6)")
              .arg(id)
              .arg(empresa)
              .arg(Chave(categoria), QStringLiteral("CAST(%1 AS date) + time '15:30'").arg(Data(data)), Texto(situacao),
                   Numero(valor))
              .arg(operadora));
}

void movimento(const Movimento& m) {
  Executa(QStringLiteral("INSERT INTO korva_fin.especie_movimento (id_especie_movimento, descricao, tipo) "
                         "VALUES (1, 'Crédito', 'C') ON CONFLICT DO NOTHING; "
                         "INSERT INTO korva_fin.conta_corrente (id_conta_corrente, codigo_empresa, id_agencia, numero) "
                         "VALUES (%1, %2, %3, '%1') ON CONFLICT DO NOTHING; "
                         "INSERT INTO korva_fin.movimento_bancario (id_movimento_bancario, codigo_empresa, "
                         "id_conta_corrente, id_especie_movimento, codigo_historico, data_movimento, origem, valor) "
                         "VALUES (%1, %2, %1, 1, %4, %5, %6, %7)")
              .arg(m.Id)
              .arg(m.Empresa)
              .arg(m.Agencia)
              .arg(m.Historico)
              .arg(Data(m.Data), Texto(m.Origem), Numero(m.Valor)));
  if (m.Titulos != 0)
    Executa(QStringLiteral("INSERT INTO korva_fin.recebimento_titulo (id_recebimento_titulo, id_movimento_bancario, "
                           "valor_bruto) VALUES (%1, %1, %2)")
                .arg(m.Id)
                .arg(Numero(m.Titulos)));
}

void opcoes1601(int empresa, int manuais, int receber, int contraPartida, int extrato, int historico) {
  Executa(QStringLiteral("UPDATE korva_fis.empresa SET gerar_registro_1601 = 1, mov_manuais_1601 = %2, "
                         "mov_receber_1601 = %3, mov_contra_partida_1601 = %4, mov_extrato_1601 = %5 "
                         "WHERE codigo_empresa = %1; "
                         "INSERT INTO korva_fis.empresa_historico_bancario_efd (codigo_empresa, codigo_historico) "
                         "VALUES (%1, %6) ON CONFLICT DO NOTHING")
              .arg(empresa)
              .arg(manuais)
              .arg(receber)
              .arg(contraPartida)
              .arg(extrato)
              .arg(historico));
}

void documentoReferenciado(int id, int notaEntrada, int saida, int entrada) {
  Executa(QStringLiteral("INSERT INTO korva_mat.nota_entrada_documentos (id_nota_entrada_documentos, "
                         "sequencial_nota_entrada, nota_saida_relacionada, nota_entrada_relacionada) "
                         "VALUES (%1, %2, %3, %4)")
              .arg(id)
              .arg(notaEntrada)
              .arg(Chave(saida), Chave(entrada)));
  if (saida > 0)
    Executa(QStringLiteral("INSERT INTO korva_mat.nota_saida (id_nota_fiscal, codigo_empresa) "
                           "SELECT %1, codigo_empresa FROM korva_fis.v_nota_saida_icms WHERE id_nota_fiscal = %1 "
                           "LIMIT 1 ON CONFLICT DO NOTHING")
                .arg(saida));
}

void dipamEntrada(int id, int empresa, int categoria, const QString& codigoIpm) {
  Executa(QStringLiteral("INSERT INTO korva_mat.categoria_nota_entrada (id_categoria_nota_entrada, descricao) "
                         "VALUES (%1, 'Categoria %1') ON CONFLICT DO NOTHING")
              .arg(categoria));
  Executa(QStringLiteral("INSERT INTO korva_fis.parametro_dipam (id_parametro_dipam, codigo_empresa, "
                         "id_categoria_nota_entrada, codigo_ipm) VALUES (%1, %2, %3, %4)")
              .arg(id)
              .arg(empresa)
              .arg(categoria)
              .arg(Texto(codigoIpm)));
}

} // namespace fixture
