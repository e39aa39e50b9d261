#include "support/FixturesBlocoC.h"

#include <QStringList>

namespace fixture {

namespace {

int proximo(const QString& tabela, const QString& coluna) {
  return Executa(QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM %2").arg(coluna, tabela)).toInt();
}

// PIS and COFINS of every item of a note: the item's total x the rates / 100, rounded to cents.
void pisCofins(int nota, bool entrada, double pis, double cofins) {
  if (pis == 0 && cofins == 0) return;
  Executa(QStringLiteral("UPDATE %1 SET valor_pis = round(valor_total_produtos * %2 / 100, 2), "
                         "aliquota_pis = %2, base_calculo_pis = valor_total_produtos, "
                         "valor_cofins = round(valor_total_produtos * %3 / 100, 2), "
                         "aliquota_cofins = %3, base_calculo_cofins = valor_total_produtos WHERE id_nota_fiscal = %4")
              .arg(entrada ? QStringLiteral("korva_fis.v_nota_entrada_icms") : QStringLiteral("korva_fis.v_nota_saida_icms"),
                   Numero(pis), Numero(cofins))
              .arg(nota));
}

// The products the items name, made when missing.
void produtos(const QList<ItemNota>& itens) {
  for (const ItemNota& i : itens)
    if (!i.Produto.isEmpty() &&
        Executa(QStringLiteral("SELECT count(*) FROM korva_ven.produto WHERE codigo_produto = %1").arg(Texto(i.Produto))) == u"0")
      produto({.Codigo = i.Produto});
}

} // namespace

int pdv(const Pdv& p) {
  const int id = p.Id > 0 ? p.Id : proximo(QStringLiteral("korva_fin.pdv"), QStringLiteral("id_pdv"));
  const QString codigo = p.Codigo.isEmpty() ? QStringLiteral("PDV%1").arg(id) : p.Codigo;
  const QString serie = p.NumeroSerie.isEmpty() ? QStringLiteral("KV%1").arg(id, 19, 10, QLatin1Char('0')) : p.NumeroSerie;
  Executa(QStringLiteral("INSERT INTO korva_fin.pdv (id_pdv, codigo_empresa, codigo_pdv, serie_nota, modelo_documento_efd, "
                         "modelo_ecf, numero_serie, codigo_caixa, sat_numero_serie_equipamento) "
                         "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9)")
              .arg(id)
              .arg(p.Empresa)
              .arg(Texto(codigo), Texto(p.Serie), Texto(p.ModeloEfd), Texto(p.ModeloEcf), Texto(serie), Texto(p.Caixa),
                   Texto(p.Sat)));
  return id;
}

int reducaoZ(const ReducaoZ& z) {
  const int id = z.Id > 0 ? z.Id : proximo(QStringLiteral("korva_fis.reducao_z"), QStringLiteral("id_reducao_z"));
  QString sql = QStringLiteral("INSERT INTO korva_fis.reducao_z (id_reducao_z, id_pdv, codigo_empresa, data, cro, crz, "
                               "coo_final, grande_total, venda_bruta) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9);")
                    .arg(id)
                    .arg(z.Pdv)
                    .arg(z.Empresa)
                    .arg(Data(z.Data))
                    .arg(z.Cro)
                    .arg(z.Crz > 0 ? z.Crz : id)
                    .arg(z.Coo)
                    .arg(Numero(z.GrandeTotal), Numero(z.VendaBruta));
  for (const Totalizador& t : z.Totalizadores)
    sql += QStringLiteral("INSERT INTO korva_fis.reducao_z_item (id_reducao_z, codigo_totalizador, descricao, "
                          "carga_tributaria, valor_acumulado) VALUES (%1, %2, %3, %4, %5);")
               .arg(id)
               .arg(Texto(t.Codigo), Texto(t.Descricao))
               .arg(t.Carga)
               .arg(Numero(t.Valor));
  Executa(sql);
  return id;
}

int cupom(const Cupom& c) {
  produtos(c.Itens);
  const int id = nota({.Id = c.Id, .Empresa = c.Empresa, .Registro = QStringLiteral("C400"), .Modelo = QStringLiteral("2D"),
                       .CodSit = c.CodSit, .Especie = QStringLiteral("CF"), .Serie = c.Serie,
                       .Documento = QStringLiteral("%1").arg(c.Coo, 6, 10, QLatin1Char('0')), .Emissao = c.Emissao,
                       .Pdv = c.Pdv, .Cliente = 0, .ConsumidorFinal = 1, .Itens = c.Itens});
  pisCofins(id, false, c.AliquotaPis, c.AliquotaCofins);
  return id;
}

int contaConsumo(const ContaConsumo& c) {
  // An item that names neither a product nor a material is the utility's own material.
  QList<ItemNota> itens = c.Itens;
  for (ItemNota& i : itens)
    if (i.Produto.isEmpty() && i.Material == 0)
      i.Material = material({.Nome = QStringLiteral("Energia elétrica"), .Unidade = QStringLiteral("KWH"),
                             .TipoItem = QStringLiteral("07"), .ClassificacaoItem = QStringLiteral("0101")});
  const int id = nota({.Entrada = c.Entrada, .Id = c.Id, .Empresa = c.Empresa, .Registro = QStringLiteral("C500"),
                       .Modelo = c.Modelo, .CodSit = c.CodSit, .Situacao = QString(), .Especie = QStringLiteral("NFEE"),
                       .Serie = c.Serie, .Documento = c.Documento, .ChaveNfe = c.ChaveNfe, .Emissao = c.Emissao,
                       .EntradaSaida = c.EntradaSaida, .Entidade = c.Entidade, .Cliente = 0,
                       .TipoLigacao = c.TipoLigacao, .GrupoTensao = c.GrupoTensao, .Observacoes = c.Observacoes,
                       .Itens = itens});
  pisCofins(id, c.Entrada, c.AliquotaPis, c.AliquotaCofins);
  return id;
}

int cfe(const Cfe& c) {
  produtos(c.Itens);
  QString chave = c.ChaveNfe;
  if (chave.isEmpty()) chave = QStringLiteral("3524124731829500010259%1").arg(c.Documento, 22, QLatin1Char('0'));
  const int id = nota({.Id = c.Id, .Empresa = c.Empresa, .Registro = QStringLiteral("C800"), .Modelo = QStringLiteral("59"),
                       .CodSit = c.CodSit, .Situacao = c.Situacao, .Especie = QStringLiteral("CFE"), .Documento = c.Documento,
                       .ChaveNfe = chave, .Emissao = c.Emissao, .Pdv = c.Pdv, .Cliente = 0, .ConsumidorFinal = 1,
                       .Itens = c.Itens});
  pisCofins(id, false, c.AliquotaPis, c.AliquotaCofins);
  for (const QString& o : c.Observacoes) observacaoLivro(id, o);
  return id;
}

void perfilEfd(int empresa, const QString& perfil) {
  Executa(QStringLiteral("UPDATE korva_fis.empresa SET perfil_efd = %1 WHERE codigo_empresa = %2").arg(Texto(perfil)).arg(empresa));
}

} // namespace fixture
