#include "fiscal/state_returns/gia/GiaMt.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamWriter>
#include <memory>

#include "frame/CadastroEmpresa.h"
#include "frame/sped/SpedSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"

namespace korva::retornos::gia {

QString msg::MtSemCadastro(int empresa) {
  return QStringLiteral("A empresa %1 não está cadastrada: a GIA de MT não foi gerada.").arg(empresa);
}
QString msg::MtSemCep(int empresa, const QString& cep) {
  return QStringLiteral("O CEP %1 da empresa %2 não está cadastrado: a GIA de MT não foi gerada.").arg(cep).arg(empresa);
}
QString msg::MtSemEmpresaCabeca(int empresa) {
  return QStringLiteral("A empresa %1 é filial apenas de empresas coligadas: falta a empresa principal (COLIGADA 0); "
                        "a GIA de MT não foi gerada.")
      .arg(empresa);
}
QString msg::MtSemExercicio(int empresa, int cabeca) {
  return QStringLiteral("A empresa principal %1 da empresa %2 não tem configuração de exercício: a GIA de MT não foi gerada.")
      .arg(cabeca)
      .arg(empresa);
}
QString msg::MtSemCnae(int empresa) {
  return QStringLiteral("A empresa %1 não tem CNAE cadastrado: a GIA de MT não foi gerada.").arg(empresa);
}

namespace {

ElementoXml t(const char* nome, const char* coluna) { return {QString::fromLatin1(nome), QString::fromLatin1(coluna), FormaXml::Texto}; }
ElementoXml d(const char* nome, const char* coluna) { return {QString::fromLatin1(nome), QString::fromLatin1(coluna), FormaXml::Decimal}; }
ElementoXml f(const char* nome, const char* valor) { return {QString::fromLatin1(nome), QString::fromLatin1(valor), FormaXml::Fixo}; }

// The stock elements of INICIAL (columns ini_) or FINAL (fin_): class and column of each.
QList<ElementoXml> estoque(const QString& prefixo) {
  struct E {
    const char* Nome;
    const char* Classe;
    const char* Coluna;
  };
  static const E tabela[] = {
      {"valrMateriaPrimaTributada", "pr", "trib"},       {"valrMateriaPrimaIsenta", "pr", "isen"},
      {"valrMateriaPrimaOutras", "pr", "outr"},          {"valrMercadoriaTributada", "me", "trib"},
      {"valrMercadoriaIsenta", "me", "isen"},            {"valrMercadoriaOutras", "me", "outr"},
      {"valrProdutosAcabadosTributada", "pa", "trib"},   {"valrProdutosAcabadosIsenta", "pa", "isen"},
      {"valrProdutosAcabadosOutras", "pa", "outr"},      {"valrProdutosElaboracaoTributada", "pe", "trib"},
      {"valrProdutosElaboracaoIsenta", "pe", "isen"},    {"valrProdutosElaboracaoOutras", "pe", "outr"},
      {"valrMaterialConsumoOutras", "mc", "outr"},       {"valrBensAtivoOutras", "ba", "outr"},
  };
  QList<ElementoXml> l;
  for (const E& e : tabela)
    l.append({QString::fromLatin1(e.Nome), prefixo + u'_' + QString::fromLatin1(e.Classe) + u'_' + QString::fromLatin1(e.Coluna),
              FormaXml::Decimal});
  l.append(f("valrEstoqueTerceirosOutras", "0"));
  return l;
}

LeiauteXml monta() {
  LeiauteXml l;
  l.SqlFolders = {QStringLiteral(":/state_returns/gia/mt/sql")};
  const BlocoXml geral{
      QStringLiteral("GERAL"), QStringLiteral("Q_GERAL"), true,
      {{QStringLiteral("IDENTIFICACAO"), {t("ie", "ie"), t("perIni", "perini"), t("perFin", "perfin"), t("tipo", "tipo"), t("motivo", "motivo")}},
       {QStringLiteral("CONTRIBUINTE"),
        {t("tipoCont", "tipocont"), t("razaosocial", "razaosocial"), t("fone", "fone"), t("escrtcontabil", "escrtcontabil"),
         t("datajucemat", "datajucemat"), t("datasefaz", "datasefaz")}},
       {QStringLiteral("OUTRASINFORMACOES"),
        {t("periodicidade", "periodicidade"), t("municipioOrigem", "municipioorigem"), t("cnaeFiscal", "cnaefiscal"),
         d("caixaInicio", "caixainicio"), d("caixaFinal", "caixafinal"), t("funcionariosInicio", "funcionariosinicio"),
         t("funcionariosFinal", "funcionariosfinal"), t("tipoContabilista", "tipocontabilista"),
         t("crcContabilista", "crccontabilista"), t("dataGeracaoArquivo", "datageracaoarquivo"),
         t("movimentacaoPeriodo", "movimentacaoperiodo"), t("movimentacaoExercicio", "movimentacaoexercicio"),
         t("versaoprog", "versaoprog")}}}};
  const BlocoXml estoqueBloco{QStringLiteral("ESTOQUE"), QStringLiteral("Q_ESTOQUE"), true,
                              {{QStringLiteral("INICIAL"), estoque(QStringLiteral("ini"))},
                               {QStringLiteral("FINAL"), estoque(QStringLiteral("fin"))}}};
  const BlocoXml apuracao{QStringLiteral("APURACAO"), QStringLiteral("Q_APURACAO"), false,
                          {{QString(),
                            {t("mesReferencia", "mesreferencia"), d("valrDebitoImpostoSaidas", "valrdebitoimpostosaidas"),
                             d("valrCreditoImpostoEntradas", "valrcreditoimpostoentradas"),
                             d("valrOutrosDebitos", "valroutrosdebitos"), d("valrOutrosCreditos", "valroutroscreditos"),
                             d("valrEstornoCreditos", "valrestornocreditos"), d("valrEstornoDebitos", "valrestornodebitos"),
                             d("valrSaldoCredorPeriodoAnterior", "valrsaldocredorperiodoanterior"),
                             d("valrSaldoCredorFimPeriodo", "valrsaldocredorfimperiodo"),
                             d("valrSaldoDevedorFimPeriodo", "valrsaldodevedorfimperiodo")}}}};
  QList<ElementoXml> recolhimento{t("mesReferencia", "mesreferencia")};
  for (const char* n : {"valrRecolhidoPrazoIcmsNormal", "valrRecolhidoPrazoIcmsImportacao", "valrRecolhidoPrazoIcmsDiferencial",
                        "valrRecolhidoPrazoIcmsDiferencialConsumo", "valrRecolhidoPrazoIcmsSubstituicao",
                        "valrRecolhidoPrazoIcmsGarantido", "valrRecolhidoVencidoIcmsNormal",
                        "valrRecolhidoVencidoIcmsImportacao", "valrRecolhidoVencidoIcmsDiferencial",
                        "valrRecolhidoVencidoIcmsDiferencialConsumo", "valrRecolhidoVencidoIcmsSubstituicao",
                        "valrVencidoNaoRecolhidoIcmsNormal", "valrVencidoNaoRecolhidoIcmsImportacao",
                        "valrVencidoNaoRecolhidoIcmsDiferencial", "valrVencidoNaoRecolhidoIcmsDiferencialConsumo",
                        "valrVencidoNaoRecolhidoIcmssubstituicao", "valrBeneficiosFiscaisIcmsNormal",
                        "valrSaldoDevedorEstimativa", "valrSaldoCredorEstimativa"})
    recolhimento.append(f(n, "0.00"));
  const BlocoXml recolhe{QStringLiteral("RECOLHIMENTO"), QStringLiteral("Q_RECOLHIMENTO"), true, {{QString(), recolhimento}}};
  const BlocoXml es{QStringLiteral("ENTRADASSAIDAS"), QStringLiteral("Q_ENTRADASSAIDAS"), false,
                    {{QString(),
                      {t("codgCfop", "codgcfop"), d("valrContabil", "valrcontabil"), d("valrBaseCalculo", "valrbasecalculo"),
                       d("valrImposto", "valrimposto"), d("valrIsentasNaoTributadas", "valrisentasnaotributadas"),
                       d("valrOutras", "valroutras"), d("valrIpi", "valripi"), f("valrImpostoRetido", "0.00")}}}};
  const BlocoXml anexoI{QStringLiteral("ANEXOI"), QStringLiteral("Q_AnexoI"), false,
                        {{QString(),
                          {t("tipoAnexo", "tipoanexo"), t("codgMunicipio", "codgmunicipio"), t("codgCop", "codgcop"),
                           d("valrContabil", "valrcontabil")}}}};
  const BlocoXml entradas{QStringLiteral("ENTRADAS"), QStringLiteral("Q_ANEXOIII_ENTRADA"), false,
                          {{QString(),
                            {t("codgUfExtendida", "codgufextendida"), d("valrContabil", "valrcontabil"),
                             d("valrBaseCalculo", "valrbasecalculo"), d("valrOutras", "valroutras"),
                             f("valrPetroleoEnergia", "0.00"), f("valrOutrosProdutos", "0.00"),
                             d("valrDemaisValores", "valrdemaisvalores")}}}};
  const BlocoXml saidas{QStringLiteral("SAIDAS"), QStringLiteral("Q_ANEXOIII_SAIDA"), false,
                        {{QString(),
                          {t("codgUfExtendida", "codgufextendida"),
                           d("valrContabilNaoContribuinte", "valrcontabilnaocontribuinte"),
                           d("valrContabilContribuinte", "valrcontabilcontribuinte"),
                           d("valrBaseCalculoNaoContribuinte", "valrbasecalculonaocontribuinte"),
                           d("valrBaseCalculoContribuinte", "valrbasecalculocontribuinte"), d("valrOutras", "valroutras"),
                           d("valrDemaisValores", "valrdemaisvalores"), f("valrIcmsCobradoPorSubstituicao", "0.00")}}}};
  const BlocoXml anexoVI{QStringLiteral("ANEXOVI"), QStringLiteral("Q_ANEXOVI"), false,
                         {{QString(),
                           {t("mesReferencia", "mesreferencia"), t("codgEspecfOutrosCreditos", "codgespecfoutroscreditos"),
                            d("valrEspecfOutrosCreditos", "valrespecfoutroscreditos")}}}};
  l.Partes = {
      {QString(), {geral, estoqueBloco, apuracao, recolhe, es}, false},
      {QStringLiteral("ANEXO"), {anexoI}, true},
      {QStringLiteral("ANEXOIII"), {entradas, saidas}, true},
      {QString(), {anexoVI}, true},
  };
  return l;
}

QString decimal(const Variant& v) {
  if (VarIsNull(v)) return QStringLiteral("0.00");
  bool ok = false;
  double n = v.typeId() == QMetaType::QString ? QLocale::c().toDouble(v.toString(), &ok) : v.toDouble(&ok);
  if (!ok) throw EConvertError(QStringLiteral("valor não numérico: ") + v.toString());
  n = std::round(n * 100.0) / 100.0;
  if (n == 0) n = 0;  // no "-0.00"
  return QString::number(n, 'f', 2);
}

QString texto(const Variant& v) {
  if (VarIsNull(v)) return QString();
  if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'f', 0);
  return v.toString();
}

class Consultas {
public:
  Consultas(const LeiauteXml& l, const QHash<QString, Variant>& valores) : l_(l) {
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) valores_.insert(it.key().toLower(), it.value());
  }
  TQuery& Abre(const QString& nome) {
    auto q = std::make_unique<TQuery>(nullptr);
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SQL.SetText(korva::sped::FindSql(l_.SqlFolders, nome));
    for (int i = 0; i < q->ParamCount(); ++i) {
      TParam& p = q->Params()[i];
      const QString chave = p.Name().toLower();
      if (!valores_.contains(chave)) throw EDatabaseError(QStringLiteral("%1: parâmetro %2 sem valor").arg(nome, p.Name()));
      const Variant v = valores_.value(chave);
      if (VarIsNull(v)) p.Clear();
      else p.SetValue(v);
    }
    q->Open();
    abertas_.push_back(std::move(q));
    return *abertas_.back();
  }

private:
  const LeiauteXml& l_;
  QHash<QString, Variant> valores_;
  std::vector<std::unique_ptr<TQuery>> abertas_;
};

QString valor(TQuery& q, const ElementoXml& e) {
  if (e.Forma == FormaXml::Fixo) return e.Coluna;
  const Variant v = q.FieldByName(e.Coluna)->Value();
  return e.Forma == FormaXml::Decimal ? decimal(v) : texto(v);
}

void escreveBloco(QXmlStreamWriter& w, TQuery& q, const BlocoXml& b) {
  w.writeStartElement(b.Nome);
  for (const GrupoXml& g : b.Grupos) {
    if (!g.Nome.isEmpty()) w.writeStartElement(g.Nome);
    for (const ElementoXml& e : g.Elementos) w.writeTextElement(e.Nome, valor(q, e));
    if (!g.Nome.isEmpty()) w.writeEndElement();
  }
  w.writeEndElement();
}

} // namespace

const LeiauteXml& LeiauteGiaMt() {
  static const LeiauteXml l = monta();
  return l;
}

QByteArray ParaLatin1(const QString& texto) {
  QByteArray out;
  out.reserve(texto.size());
  for (int i = 0; i < texto.size(); ++i) {
    char32_t c = texto[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
      c = QChar::surrogateToUcs4(texto[i], texto[++i]);
    if (c <= 0xFF) out.append(char(c));
    else out.append("&#" + QByteArray::number(quint32(c)) + ';');
  }
  return out;
}

korva::rtl::WrittenFile EscreveGiaMt(const LeiauteXml& l, const QString& caminho, const QHash<QString, Variant>& valores) {
  Consultas c(l, valores);
  const int empresa = valores.value(QStringLiteral("codigo_empresa")).toInt();
  TQuery& geral = c.Abre(QStringLiteral("Q_GERAL"));
  if (geral.Eof()) throw ERecusaGiaMt(msg::MtSemCadastro(empresa));
  if (!geral.FieldByName(QStringLiteral("tem_cep"))->Value().toBool())
    throw ERecusaGiaMt(msg::MtSemCep(empresa, texto(geral.FieldByName(QStringLiteral("cep_empresa"))->Value())));
  if (VarIsNull(geral.FieldByName(QStringLiteral("empresa_cabeca"))->Value())) throw ERecusaGiaMt(msg::MtSemEmpresaCabeca(empresa));
  if (!geral.FieldByName(QStringLiteral("tem_exercicio"))->Value().toBool())
    throw ERecusaGiaMt(msg::MtSemExercicio(empresa, geral.FieldByName(QStringLiteral("empresa_cabeca"))->Value().toInt()));
  if (VarIsNull(geral.FieldByName(QStringLiteral("cnaefiscal"))->Value())) throw ERecusaGiaMt(msg::MtSemCnae(empresa));
  const QString falta = korva::FaltaNoCadastro(c.Abre(QStringLiteral("Q_CadastroEmpresa")), QStringLiteral("GIA"),
                                               {{korva::DadoEmpresa::InscricaoEstadual, QStringLiteral("bloco GERAL")}});
  if (!falta.isEmpty()) throw ERecusaGiaMt(falta);
  const bool anexos = texto(geral.FieldByName(QStringLiteral("movimentacaoexercicio"))->Value()) == u"S";

  QString doc = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
  {
    QXmlStreamWriter w(&doc);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeDTD(QStringLiteral("<!DOCTYPE GIA SYSTEM \"DTDGia.DTD\">"));
    w.writeStartElement(QStringLiteral("GIA"));
    for (const ParteXml& p : l.Partes) {
      if (p.Anexo && !anexos) continue;
      if (!p.Envoltorio.isEmpty()) w.writeStartElement(p.Envoltorio);
      for (const BlocoXml& b : p.Blocos) {
        TQuery& q = b.Nome == u"GERAL" ? geral : c.Abre(b.Consulta);
        for (; !q.Eof(); q.Next()) {
          escreveBloco(w, q, b);
          if (b.PrimeiraLinha) break;
        }
      }
      if (!p.Envoltorio.isEmpty()) w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
  }
  if (!doc.endsWith(u'\n')) doc += u'\n';
  doc.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  const QByteArray bytes = ParaLatin1(doc);

  korva::rtl::AtomicFile arquivo(caminho);
  QFile saida;
  if (!saida.open(arquivo.Handle(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle) ||
      saida.write(bytes) != bytes.size() || !saida.flush())
    throw EInOutError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(caminho));
  saida.close();
  arquivo.Commit();
  return arquivo.Written();
}

} // namespace korva::retornos::gia
