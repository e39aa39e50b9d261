// Layout of the ledger window: header, pages, controls and queries.
#include "fiscal/icms_ipi/ApuracaoComum.h"
#include "fiscal/icms_ipi/ResultadoApuracao.h"
#include "fiscal/icms_ipi/SqlIcmsIpi.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPI.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"
#include "frame/bases/Montagem.h"

namespace {

// The summary grids of the invoice pages: one row per state or CFOP.
void ColunasResumo(TcxGrid* g, const QString& chave, const QString& titulo) {
  g->AddColumn(chave, titulo, 70);
  const struct {
    const char* Campo;
    const char* Titulo;
  } colunas[] = {{"VALOR_TOTAL", "Valor Contábil"}, {"BASE_CALC_ICMS", "Base de Cálculo"},
                 {"VALOR_ICMS", "Imposto Debitado"}, {"VALOR_ICMS_ISENTAS", "Isentas"},
                 {"VALOR_ICMS_OUTRAS", "Outras"}, {"VLR_IPI_ITEM", "IPI"}, {"VALOR_ICMS_ST", "ICMS ST"}};
  for (const auto& c : colunas) {
    TColumn* col = g->AddColumn(QLatin1String(c.Campo), QString::fromUtf8(c.Titulo), 110);
    col->SetDisplayFormat(QStringLiteral("#,0.00"));
    col->SetFooter(skSum, QStringLiteral("#,0.00"));
  }
  g->SetFooterVisible(true);
}

// A summary half of a "Resumo" sub-page: its title, its export button and its grid.
TcxGrid* MeioResumo(QWidget* pai, TPanel*& painel, const QString& nomePainel, TAlign align, const QString& titulo,
                    TSpeedButton*& exporta, const QString& nomeBotao, const QString& nomeGrade, TDataSource* ds) {
  painel = Painel(pai, nomePainel, align, align == alTop ? 250 : 0);
  TPanel* barra = Painel(painel, nomePainel + QStringLiteral("Titulo"), alTop, 30);
  auto* l = Rotulo(barra, nomePainel + QStringLiteral("Rotulo"), titulo, 8, 7);
  l->SetFontBold(true);
  exporta = Botao(barra, nomeBotao, QStringLiteral("Exportar"), QStringLiteral("Exportar"), 460, 2, 90, 26);
  return Grade(painel, nomeGrade, ds);
}

// The "Portaria CAT 66/2018" sub-page of the debits or the credits (`lado` "Debito" or "Credito" names
// its controls): the export bar with the processing notice, the C197/D197 adjustments below, the list.
struct TPaginaCAT66 {
  TSpeedButton* Exporta;
  TLabel* Processando;
  TSpeedButton* ExportaAjustes;
  TcxGrid* Ajustes;
  TcxGrid* Lista;
};

TPaginaCAT66 PaginaCAT66(TTabSheet* pagina, const QString& lado, const QString& botao, const QString& botaoAjustes,
                         TDataSource* ds, TDataSource* dsAjustes) {
  TPaginaCAT66 r;
  TPanel* barra = Painel(pagina, QStringLiteral("pnl%1PortariaCAT").arg(lado), alTop, 34);
  r.Exporta = Botao(barra, botao, QStringLiteral("Exportar"), QStringLiteral("Exportar"), 4, 4, 90, 26);
  r.Processando = Rotulo(barra, QStringLiteral("Lbl_%1ProcessamentoCAT").arg(lado),
                         QStringLiteral("Processando Portaria CAT88/2018! Por favor, aguarde!"), 110, 10);
  r.Processando->SetFontColor(clRed);
  r.Processando->SetVisible(false);
  TPanel* ajustes = Painel(pagina, QStringLiteral("pnl%1C197D197").arg(lado), alBottom, 180);
  TPanel* barraAjustes = Painel(ajustes, QStringLiteral("pnl%1C197D197Titulo").arg(lado), alTop, 34);
  Rotulo(barraAjustes, QStringLiteral("lbl%1C197D197").arg(lado), QStringLiteral("C197/D197"), 8, 10)->SetFontBold(true);
  r.ExportaAjustes = Botao(barraAjustes, botaoAjustes, QStringLiteral("Exportar"), QStringLiteral("Exportar"), 110, 4, 90, 26);
  r.Ajustes = Grade(ajustes, QStringLiteral("cxGrid%1C197D197").arg(lado), dsAjustes);
  r.Lista = Grade(pagina, QStringLiteral("cxGrid%1PortariaCAT").arg(lado), ds);
  return r;
}

// The invoice pages have two sides built alike, "Débitos" (the outgoing items) and "Créditos" (the
// incoming ones); what differs is the names the system gives their controls, a few texts and the lists.

// A value of each side.
template <class T>
struct TPar {
  T Saida;
  T Entrada;
  const T& operator()(bool entrada) const { return entrada ? Entrada : Saida; }
};

// A control of each side: where the window keeps it and its name.
template <class T>
struct TLados {
  T** Saida;
  const char* NomeSaida;
  T** Entrada;
  const char* NomeEntrada;
  T*& operator()(bool entrada) const { return *(entrada ? Entrada : Saida); }
  QString Nome(bool entrada) const { return QLatin1String(entrada ? NomeEntrada : NomeSaida); }
};

struct TPaginasNotas {
  TPar<TTabSheet*> Pagina;
  TLados<TPageControl> Paginas;
  TLados<TTabSheet> Notas;
  TPar<const char*> TituloNotas;
  TLados<TTabSheet> Resumo;
  TLados<TTabSheet> Cat66;
  // The item list: its buttons, its grid.
  TLados<TPanel> Barra;
  TLados<TSpeedButton> Marca;
  TLados<TSpeedButton> Desmarca;
  TLados<TSpeedButton> Inverte;
  TLados<TSpeedButton> Exporta;
  TLados<TSpeedButton> CreditoPresumido;
  TPar<const char*> DicaCreditoPresumido;
  TLados<TcxGrid> Itens;
  TPar<TDataSource*> FonteItens;
  // The two halves of the "Resumo" sub-page: by state, then by CFOP.
  TPar<const char*> TituloResumo[2];
  TLados<TPanel> PainelResumo[2];
  TLados<TSpeedButton> ExportaResumo[2];
  TLados<TcxGrid> GradeResumo[2];
  TPar<TDataSource*> FonteResumo[2];
  // "Portaria CAT 66/2018" (its other controls are named after the side).
  TLados<TSpeedButton> ExportaCat66;
  TLados<TSpeedButton> ExportaAjustes;
  TPar<TLabel**> Processando;
  TPar<TcxGrid**> Ajustes;
  TPar<TcxGrid**> ListaCat66;
  TPar<TDataSource*> FonteCat66;
  TPar<TDataSource*> FonteAjustes;
};

TPaginasNotas PaginasNotas(TF_ApuracaoIcmsIPIDetalhe& j) {
  return {
      .Pagina = {j.TabSheet2, j.TabSheet3},
      .Paginas = {&j.pgDebitos, "pgDebitos", &j.PageControlEntradas, "PageControlEntradas"},
      .Notas = {&j.TabNotasSaidas, "TabNotasSaidas", &j.TabSheetEntrada, "TabSheetEntrada"},
      .TituloNotas = {"Notas Saídas", "Notas Entradas"},
      .Resumo = {&j.tbResumoSaida, "tbResumoSaida", &j.TabSheet6, "TabSheet6"},
      .Cat66 = {&j.TabS_DebitoPortariaCAT, "TabS_DebitoPortariaCAT", &j.TabS_CreditoPortariaCAT,
                "TabS_CreditoPortariaCAT"},
      .Barra = {&j.pnlBotoesSaidas, "pnlBotoesSaidas", &j.pnlBotoesEntradas, "pnlBotoesEntradas"},
      .Marca = {&j.b_SelecionarTodosEtqOV, "b_SelecionarTodosEtqOV", &j.SpeedButton3, "SpeedButton3"},
      .Desmarca = {&j.b_DesmarcarTodosEtqOv, "b_DesmarcarTodosEtqOv", &j.SpeedButton4, "SpeedButton4"},
      .Inverte = {&j.b_InverterSelecaoEtqOV, "b_InverterSelecaoEtqOV", &j.SpeedButton5, "SpeedButton5"},
      .Exporta = {&j.btnExportaExcel, "btnExportaExcel", &j.SpeedButton6, "SpeedButton6"},
      .CreditoPresumido = {&j.SpdB_CreditoPresumido_Debito, "SpdB_CreditoPresumido_Debito",
                           &j.SpdB_CreditoPresumido_Credito, "SpdB_CreditoPresumido_Credito"},
      .DicaCreditoPresumido = {"Alterar valores das colunas do grupo Crédito Presumido / Crédito Outorgado",
                               "Alterar Histórico e Código do Ajuste para o Crédito Presumido/Outorgado"},
      .Itens = {&j.cxGrid1, "cxGrid1", &j.cxGrid4, "cxGrid4"},
      .FonteItens = {j.dsNotaSaidaICMS, j.dsNotaEntradaICMS},
      .TituloResumo = {{"Demonstrativo de Saídas por Unidade de Federação",
                        "Demonstrativo de Entradas por Unidade de Federação"},
                       {"Demonstrativo de Saídas por CFOP", "Demonstrativo de Entradas por CFOP"}},
      .PainelResumo = {{&j.pnlResumoSaidaUF, "pnlResumoSaidaUF", &j.pnlResumoEntradaUF, "pnlResumoEntradaUF"},
                       {&j.pnlResumoSaidaCFOP, "pnlResumoSaidaCFOP", &j.pnlResumoEntradaCFOP, "pnlResumoEntradaCFOP"}},
      .ExportaResumo = {{&j.SpeedButton2, "SpeedButton2", &j.SpeedButton7, "SpeedButton7"},
                        {&j.SpeedButton1, "SpeedButton1", &j.SpeedButton8, "SpeedButton8"}},
      .GradeResumo = {{&j.cxGrid2, "cxGrid2", &j.cxGrid5, "cxGrid5"}, {&j.cxGrid3, "cxGrid3", &j.cxGrid6, "cxGrid6"}},
      .FonteResumo = {{j.dsUF_SAIDA, j.dsUF_ENTRADA}, {j.dsCFOP_SAIDA, j.dsCFOP_ENTRADA}},
      .ExportaCat66 = {&j.SpeedButton15, "SpeedButton15", &j.SpeedButton11, "SpeedButton11"},
      .ExportaAjustes = {&j.SpeedButton9, "SpeedButton9", &j.SpeedButton13, "SpeedButton13"},
      .Processando = {&j.Lbl_DebitoProcessamentoCAT, &j.Lbl_CreditoProcessamentoCAT},
      .Ajustes = {&j.cxGridDebitoC197D197, &j.cxGridCreditoC197D197},
      .ListaCat66 = {&j.cxGridDebitoPortariaCAT, &j.cxGridCreditoPortariaCAT},
      .FonteCat66 = {j.dsDebitoPortariaCAT, j.dsCreditoPortariaCAT},
      .FonteAjustes = {j.dsDebitoPortariaC197D197, j.dsCreditoPortariaC197D197},
  };
}

// One side: its sub-pages "Notas ...", "Resumo" and "Portaria CAT 66/2018".
void CriaPaginaNotas(const TPaginasNotas& n, bool entrada) {
  TPageControl* paginas = n.Paginas(entrada) = new TPageControl(n.Pagina(entrada), n.Paginas.Nome(entrada));
  paginas->SetAlign(alClient);
  TTabSheet* notas = n.Notas(entrada) =
      Pagina(paginas, n.Notas.Nome(entrada), QString::fromUtf8(n.TituloNotas(entrada)));
  TTabSheet* resumo = n.Resumo(entrada) = Pagina(paginas, n.Resumo.Nome(entrada), QStringLiteral("Resumo"));
  TTabSheet* cat66 = n.Cat66(entrada) =
      Pagina(paginas, n.Cat66.Nome(entrada), QStringLiteral("Portaria CAT 66/2018"));

  TPanel* barra = n.Barra(entrada) = Painel(notas, n.Barra.Nome(entrada), alTop, 34);
  // Caption and hint, left and width of the list's buttons.
  const struct {
    const TLados<TSpeedButton>& Botao;
    const char* Texto;
    int X;
    int W;
  } botoes[] = {{n.Marca, "Marcar todas", 4, 110},
                {n.Desmarca, "Desmarcar todas", 118, 110},
                {n.Inverte, "Inverter", 232, 90},
                {n.Exporta, "Exportar", 326, 90}};
  for (const auto& b : botoes)
    b.Botao(entrada) =
        Botao(barra, b.Botao.Nome(entrada), QLatin1String(b.Texto), QLatin1String(b.Texto), b.X, 4, b.W, 26);
  n.CreditoPresumido(entrada) =
      Botao(barra, n.CreditoPresumido.Nome(entrada), QStringLiteral("Crédito Presumido"),
            QString::fromUtf8(n.DicaCreditoPresumido(entrada)), 420, 4, 140, 26);
  n.Itens(entrada) = Grade(notas, n.Itens.Nome(entrada), n.FonteItens(entrada));

  // Each half's first column, and how it sits in the sub-page.
  const std::pair<const char*, TAlign> metades[] = {{"UF", alTop}, {"CFOP", alClient}};
  for (int m = 0; m < 2; ++m) {
    const auto [chave, align] = metades[m];
    TcxGrid* g = n.GradeResumo[m](entrada) =
        MeioResumo(resumo, n.PainelResumo[m](entrada), n.PainelResumo[m].Nome(entrada), align,
                   QString::fromUtf8(n.TituloResumo[m](entrada)), n.ExportaResumo[m](entrada),
                   n.ExportaResumo[m].Nome(entrada), n.GradeResumo[m].Nome(entrada), n.FonteResumo[m](entrada));
    ColunasResumo(g, QLatin1String(chave), QLatin1String(chave));
  }

  const TPaginaCAT66 cat = PaginaCAT66(cat66, entrada ? QStringLiteral("Credito") : QStringLiteral("Debito"),
                                       n.ExportaCat66.Nome(entrada), n.ExportaAjustes.Nome(entrada),
                                       n.FonteCat66(entrada), n.FonteAjustes(entrada));
  n.ExportaCat66(entrada) = cat.Exporta;
  *n.Processando(entrada) = cat.Processando;
  n.ExportaAjustes(entrada) = cat.ExportaAjustes;
  *n.Ajustes(entrada) = cat.Ajustes;
  *n.ListaCat66(entrada) = cat.Lista;
}

}  // namespace

// ---- Header -------------------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::CriaCabecalho() {
  TDataSource* ds = lista_->DS_MainTable;
  Panel57 = Painel(this, QStringLiteral("Panel57"), alTop, 54);
  lblApuracao = Rotulo(Panel57, QStringLiteral("lblApuracao"), QStringLiteral("Apuração"), 10, 18);
  DBText1 = TextoDB(Panel57, QStringLiteral("DBText1"), ds, QStringLiteral("ID_APURACAO_ICMS"), 72, 18, 70);
  DBText1->SetFontBold(true);
  DBText1->SetAlignment(taLeftJustify);
  lblDataInicial = Rotulo(Panel57, QStringLiteral("lblDataInicial"), QStringLiteral("Data Inicial"), 156, 18);
  dtpDataInicial = DataDB(Panel57, QStringLiteral("dtpDataInicial"), ds, QStringLiteral("DATA_INICIAL"), 230, 14);
  lblDataFinal = Rotulo(Panel57, QStringLiteral("lblDataFinal"), QStringLiteral("Data Final"), 364, 18);
  dtpDataFinal = DataDB(Panel57, QStringLiteral("dtpDataFinal"), ds, QStringLiteral("DATA_FINAL"), 430, 14);
  dtpDataFinal->SetReadOnly(true);
  dtpDataFinal->SetColor(clScrollBar);

  GpB_ApuracaoConsolidada = Grupo(Panel57, QStringLiteral("GpB_ApuracaoConsolidada"),
                                  QStringLiteral("  Apuração Consolidada por CNPJ e Inscrição Estadual"), 0, 0, 470, 52);
  GpB_ApuracaoConsolidada->SetAlign(alRight);
  TDataSource* empresa = lista_->DsEmpresa;
  lblCnpjIe = Rotulo(GpB_ApuracaoConsolidada, QStringLiteral("lblCnpjIe"), QStringLiteral("CNPJ / IE:"), 10, 24);
  DBText2 = TextoDB(GpB_ApuracaoConsolidada, QStringLiteral("DBText2"), empresa, QStringLiteral("CGC_IE"), 76, 24, 200);
  lblEmpresas = Rotulo(GpB_ApuracaoConsolidada, QStringLiteral("lblEmpresas"), QStringLiteral("Empresas:"), 284, 24);
  DBText3 = TextoDB(GpB_ApuracaoConsolidada, QStringLiteral("DBText3"), empresa, QStringLiteral("LISTA_EMPRESA"), 350,
                    24, 112);
  GpB_ApuracaoConsolidada->SetVisible(false);

  PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
  PageControl1->SetAlign(alClient);
  TbsParametros = Pagina(PageControl1, QStringLiteral("TbsParametros"), QStringLiteral("Parâmetros"));
  TabSheet2 = Pagina(PageControl1, QStringLiteral("TabSheet2"), QStringLiteral("Débitos"));
  TabSheet3 = Pagina(PageControl1, QStringLiteral("TabSheet3"), QStringLiteral("Créditos"));
  TabApuracaoParcial = Pagina(PageControl1, QStringLiteral("TabApuracaoParcial"), QStringLiteral("Apuração Parcial"));
  TabSheet4 = Pagina(PageControl1, QStringLiteral("TabSheet4"), QStringLiteral("Fechamento"));
}

// ---- Parâmetros ---------------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::CriaParametros() {
  TDataSource* ds = lista_->DS_MainTable;
  QWidget* p = TbsParametros;

  gbResponsavel = Grupo(p, QStringLiteral("gbResponsavel"), QStringLiteral("Responsável"), 8, 8, 584, 128);
  lblContador = Rotulo(gbResponsavel, QStringLiteral("lblContador"), QStringLiteral("Contador"), 12, 22);
  DBEdit2 = CaixaDB(gbResponsavel, QStringLiteral("DBEdit2"), ds, QStringLiteral("NOME_CONTADOR"), 12, 40, 300);
  lblCpf = Rotulo(gbResponsavel, QStringLiteral("lblCpf"), QStringLiteral("CPF"), 322, 22);
  DBEdit3 = CaixaDB(gbResponsavel, QStringLiteral("DBEdit3"), ds, QStringLiteral("CPF_CONTADOR"), 322, 40, 120);
  lblCrc = Rotulo(gbResponsavel, QStringLiteral("lblCrc"), QStringLiteral("CRC"), 452, 22);
  DBEdit4 = CaixaDB(gbResponsavel, QStringLiteral("DBEdit4"), ds, QStringLiteral("CRC_CONTADOR"), 452, 40, 120);
  lblEscritorio = Rotulo(gbResponsavel, QStringLiteral("lblEscritorio"), QStringLiteral("Escritório Contabilidade"),
                         12, 72);
  edtEscritorioContabilidade =
      CaixaDB(gbResponsavel, QStringLiteral("edtEscritorioContabilidade"), ds, QStringLiteral("ID_ENTIDADE_ESCRITORIO"),
              12, 90, 80);
  b_entidade = Botao(gbResponsavel, QStringLiteral("b_entidade"), QStringLiteral("..."),
                     QStringLiteral("Pesquisar escritório de contabilidade (F3)"), 94, 90, 26, 24);
  DBText15 = TextoDB(gbResponsavel, QStringLiteral("DBText15"), ds, QStringLiteral("NOME"), 126, 93, 446);

  gbEFD = Grupo(p, QStringLiteral("gbEFD"), QStringLiteral(" EFD "), 8, 144, 584, 62);
  lblPerfil = Rotulo(gbEFD, QStringLiteral("lblPerfil"), QStringLiteral("Perfil"), 12, 30);
  dbePerfilEFD = CaixaDB(gbEFD, QStringLiteral("dbePerfilEFD"), ds, QStringLiteral("PERFIL_EFD"), 56, 26, 40);
  lblVersao = Rotulo(gbEFD, QStringLiteral("lblVersao"), QStringLiteral("Versão"), 124, 30);
  dbeVersaoEFD = CaixaDB(gbEFD, QStringLiteral("dbeVersaoEFD"), ds, QStringLiteral("VERSAO_EFD"), 174, 26, 56);
  lblGeraBloco1010 = Rotulo(gbEFD, QStringLiteral("lblGeraBloco1010"), QStringLiteral("Gera Bloco 1010"), 258, 30);
  dbeGeraBloco1010 =
      CaixaDB(gbEFD, QStringLiteral("dbeGeraBloco1010"), ds, QStringLiteral("GERA_BLOCO_1010"), 384, 26, 56);
  for (TDBEdit* e : {dbePerfilEFD, dbeVersaoEFD, dbeGeraBloco1010}) {
    e->SetReadOnly(true);
    e->SetColor(clScrollBar);
    e->SetTabStop(false);
  }

  chkRegistro1400 = CheckDB(p, QStringLiteral("chkRegistro1400"), QStringLiteral("Gera Registro 1400"), ds,
                            QStringLiteral("GERA_BLOCO_1400"), 16, 216, 300);
  chkGeraBlocoK = CheckDB(p, QStringLiteral("chkGeraBlocoK"), QStringLiteral("Gerar Bloco K"), ds,
                          QStringLiteral("GERA_BLOCO_K"), 16, 246, 160);
  BTN_Informacao =
      Botao(p, QStringLiteral("BTN_Informacao"), QStringLiteral("?"),
            QStringLiteral("Visualizar Registros previstos nas opções: Completo, Simplificado e Apenas registros de Saldos"),
            180, 244, 26, 26);
  gbBlocoK = Grupo(p, QStringLiteral("gbBlocoK"), QStringLiteral(" Bloco K "), 8, 274, 584, 126);
  rdgBlocoKCompleto = RadioDB(gbBlocoK, QStringLiteral("rdgBlocoKCompleto"), QString(),
                              {QStringLiteral("Completo"), QStringLiteral("Simplificado"),
                               QStringLiteral("Apenas registro de Saldos")},
                              {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1")}, ds,
                              QStringLiteral("BLOCO_K_COMPLETO"), 10, 22, 270, 94);
  rdgTipoDocBlocoK = RadioDB(gbBlocoK, QStringLiteral("rdgTipoDocBlocoK"),
                             QStringLiteral("   Gerar registros de Produção por"),
                             {QStringLiteral("Período"), QStringLiteral("Dia"), QStringLiteral("Ordem de Produção")},
                             {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}, ds,
                             QStringLiteral("TIPO_DOC_BLOCO_K"), 292, 22, 282, 94);

  rgpAtividade = RadioDB(p, QStringLiteral("rgpAtividade"), QStringLiteral("  Atividade Predominante  "),
                         {QStringLiteral("Industrial ou Equiparado Industrial"), QStringLiteral("Prestador de Serviços"),
                          QStringLiteral("Atividade de Comércio"), QStringLiteral("Atividade Financeira"),
                          QStringLiteral("Atividade Imobiliária")},
                         {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                          QStringLiteral("4")},
                         ds, QStringLiteral("ATIVIDADE_PREPONDERANTE"), 604, 8, 296, 150);
  pnlClassificacaoEstabelecimento = Painel(p, QStringLiteral("pnlClassificacaoEstabelecimento"), alNone);
  pnlClassificacaoEstabelecimento->SetBounds(910, 14, 318, 54);
  lblClassificacaoEstabelecimento = Rotulo(pnlClassificacaoEstabelecimento, QStringLiteral("lblClassificacaoEstabelecimento"),
                                           QStringLiteral("Classificação Estabelecimento"), 2, 2);
  cmbClassificacaoEstabelecimento =
      new TDBLookupComboBox(pnlClassificacaoEstabelecimento, QStringLiteral("cmbClassificacaoEstabelecimento"));
  cmbClassificacaoEstabelecimento->SetBounds(2, 22, 312, 24);
  cmbClassificacaoEstabelecimento->SetDataSource(ds);
  cmbClassificacaoEstabelecimento->SetDataField(QStringLiteral("EFD_CLAS_ESTAB_IND"));
  cmbClassificacaoEstabelecimento->SetListSource(dsEFDClassificacaoEstabelecimento);
  cmbClassificacaoEstabelecimento->SetKeyField(QStringLiteral("EFD_CLAS_ESTAB_IND"));
  cmbClassificacaoEstabelecimento->SetListField(QStringLiteral("DESCRICAO_CLASSIFICACAO"));

  gbRegistro1100 = Grupo(p, QStringLiteral("gbRegistro1100"), QStringLiteral(" Registro 1100 "), 604, 166, 624, 90);
  rdgRegistro1100 = RadioDB(gbRegistro1100, QStringLiteral("rdgRegistro1100"), QString(),
                            {QStringLiteral("Utilizar Data BL"), QStringLiteral("Utilizar Data Averbação")},
                            {QStringLiteral("0"), QStringLiteral("1")}, ds,
                            QStringLiteral("UTILIZA_DATA_AVERBACAO_1100"), 10, 20, 400, 38);
  rdgRegistro1100->SetColumns(2);
  chkConsideracao1105_1110 =
      CheckDB(gbRegistro1100, QStringLiteral("chkConsideracao1105_1110"),
              QStringLiteral("Considerar notas Canceladas e Denegadas no 1105 e 1110"), ds,
              QStringLiteral("CONSIDERA_NOTA_CANCELADA_1100"), 14, 62, 560);

  gbCreditoPresumido = Grupo(p, QStringLiteral("gbCreditoPresumido"),
                             QStringLiteral("Crédito Presumido / Crédito Outorgado"), 604, 264, 624, 300);
  gbSaidas = Grupo(gbCreditoPresumido, QStringLiteral("gbSaidas"), QStringLiteral("Saídas"), 10, 22, 604, 74);
  CK_SaidaCreditoRegistro_e110 =
      CheckDB(gbSaidas, QStringLiteral("CK_SaidaCreditoRegistro_e110"),
              QStringLiteral("Gera ajuste automático em Outros Créditos - Registro E110"), ds,
              QStringLiteral("SAIDA_CREDITO_REGISTRO_E110"), 12, 20, 580);
  CK_SaidaRegistro_e111 = CheckDB(gbSaidas, QStringLiteral("CK_SaidaRegistro_e111"), QStringLiteral("Gera Registro E111"),
                                  ds, QStringLiteral("SAIDA_REGISTRO_E111"), 12, 44, 580);
  gbDevolucoesSaida = Grupo(gbCreditoPresumido, QStringLiteral("gbDevolucoesSaida"),
                            QStringLiteral("Devoluções de Saída"), 10, 102, 604, 160);
  CK_DevolucaoSaidaDebito_e110 =
      CheckDB(gbDevolucoesSaida, QStringLiteral("CK_DevolucaoSaidaDebito_e110"),
              QStringLiteral("Gera ajuste automático em Estorno de Créditos - Registro E110"), ds,
              QStringLiteral("DEVOLUCAO_SAIDA_CREDITO_E110"), 12, 20, 580);
  CK_DevolucaoSaidaCredito_e110 =
      CheckDB(gbDevolucoesSaida, QStringLiteral("CK_DevolucaoSaidaCredito_e110"),
              QStringLiteral("Gera ajuste automático em Outros Débitos - Registro E110"), ds,
              QStringLiteral("DEVOLUCAO_SAIDA_DEBITO_E110"), 12, 44, 580);
  CK_DevolucaoSaida_e111 = CheckDB(gbDevolucoesSaida, QStringLiteral("CK_DevolucaoSaida_e111"),
                                   QStringLiteral("Gera Registro E111"), ds, QStringLiteral("DEVOLUCAO_SAIDA_E111"), 12,
                                   68, 580);
  Label34 = Rotulo(gbDevolucoesSaida, QStringLiteral("Label34"), QStringLiteral("Histórico"), 14, 108);
  DBEdt_HistoricoDevolucaoSaida = CaixaDB(gbDevolucoesSaida, QStringLiteral("DBEdt_HistoricoDevolucaoSaida"), ds,
                                          QStringLiteral("ID_HISTORICO_ICMS"), 76, 104, 70);
  DBEdt_HistoricoDevolucaoSaida->SetColor(clWhite);
  SpB_HistoricoDevolucaoSaida =
      Botao(gbDevolucoesSaida, QStringLiteral("SpB_HistoricoDevolucaoSaida"), QStringLiteral("..."),
            QStringLiteral("Pesquisar histórico (F3)"), 148, 104, 26, 24);
  DBText96 = TextoDB(gbDevolucoesSaida, QStringLiteral("DBText96"), ds, QStringLiteral("DESCRICAO_HISTORICO_ICMS"), 180,
                     108, 412);
  CK_GeraRegistro_c197 = CheckDB(gbCreditoPresumido, QStringLiteral("CK_GeraRegistro_c197"),
                                 QStringLiteral("Gera Registro C197"), ds, QStringLiteral("GERA_REGISTRO_C197"), 14, 270,
                                 300);
}

// ---- Débitos and Créditos ------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::CriaDebitos() { CriaPaginaNotas(PaginasNotas(*this), false); }

void TF_ApuracaoIcmsIPIDetalhe::CriaCreditos() { CriaPaginaNotas(PaginasNotas(*this), true); }

// ---- Apuração Parcial ---------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::CriaApuracaoParcial() {
  pnlBotoesApuracaoParcial = Painel(TabApuracaoParcial, QStringLiteral("pnlBotoesApuracaoParcial"), alTop, 34);
  B_IncluiApuracaoParcial = Botao(pnlBotoesApuracaoParcial, QStringLiteral("B_IncluiApuracaoParcial"),
                                  QStringLiteral("Incluir"), QStringLiteral("Incluir apuração parcial"), 4, 4, 90, 26);
  B_ModificaApuracaoParcial =
      Botao(pnlBotoesApuracaoParcial, QStringLiteral("B_ModificaApuracaoParcial"), QStringLiteral("Modificar"),
            QStringLiteral("Modificar apuração parcial"), 98, 4, 90, 26);
  B_ExcluiApuracaoParcial = Botao(pnlBotoesApuracaoParcial, QStringLiteral("B_ExcluiApuracaoParcial"),
                                  QStringLiteral("Excluir"), QStringLiteral("Excluir apuração parcial"), 192, 4, 90, 26);
  cxGridApuracaoParcial = Grade(TabApuracaoParcial, QStringLiteral("cxGridApuracaoParcial"), dsApuracaoParcial);
  cxGridApuracaoParcial->SetRowSelect(true);
  cxGridApuracaoParcial->SetPopupMenu(PopupMenu2);
  const struct {
    const char* Campo;
    const char* Titulo;
    int Largura;
  } colunas[] = {{"ID_APURACAO_ICMS", "Código", 70},      {"DESC_TIPO", "Tipo", 150},
                 {"ESTADO", "Estado", 70},                {"DATA_INICIAL", "Data Inicial", 100},
                 {"DATA_FINAL", "Data Final", 100},       {"VALOR_SAIDA", "Débitos", 110},
                 {"VALOR_OUTROS_DEBITOS", "Outros Débitos", 110}, {"SUBTOTAL_CREDITO", "Créditos", 110},
                 {"IMPOSTO_RECOLHER", "Imposto a Recolher", 120}, {"DATA_FECHAMENTO", "Data Fechamento", 140}};
  for (const auto& c : colunas) cxGridApuracaoParcial->AddColumn(QLatin1String(c.Campo), QString::fromUtf8(c.Titulo), c.Largura);
}

// ---- Fechamento ---------------------------------------------------------------------------------------

namespace {

const QList<TLinhaResumo> kLinhasFundo = {
    {"Débitos por Saídas", "ZERO"}, {"Outros Débitos", "VALOR"},
    {"Total Débito", "ZERO"},          {"Total Crédito", "ZERO"},
    {"Saldo Devedor", "ZERO"},                    {"Deduções", "ZERO"},
    {"Imposto a Recolher", "VALOR"},
};

}  // namespace

void TF_ApuracaoIcmsIPIDetalhe::CriaFechamento() {
  TDataSource* ds = lista_->DS_MainTable;
  // Top: apurar and the last apuração on the left, the closing in the middle, the files on the right.
  pnlBarraFechamento = Painel(TabSheet4, QStringLiteral("pnlBarraFechamento"), alTop, 122);
  btnApurar = Botao(pnlBarraFechamento, QStringLiteral("btnApurar"), QStringLiteral("&Apurar"),
                    QStringLiteral("Apurar o período"), 6, 8, 100, 30);
  btnApurar->SetFontBold(true);
  btnImprimirApuracao = Botao(pnlBarraFechamento, QStringLiteral("btnImprimirApuracao"), QStringLiteral("&Imprimir"),
                              QStringLiteral("Imprimir o livro de apuração"), 112, 8, 100, 30);
  lblUltimaApuracao = Rotulo(pnlBarraFechamento, QStringLiteral("lblUltimaApuracao"), QStringLiteral("Última apuração"),
                             8, 46);
  DBTextDataApuracao =
      TextoDB(pnlBarraFechamento, QStringLiteral("DBTextDataApuracao"), ds, QStringLiteral("DATA_APURACAO"), 110, 46, 150);
  DBTextUsuarioApuracao = TextoDB(pnlBarraFechamento, QStringLiteral("DBTextUsuarioApuracao"), ds,
                                  QStringLiteral("USUARIO_APURACAO"), 110, 66, 150);
  pnlPeriodoInconsistencia = new TPanel(pnlBarraFechamento, QStringLiteral("pnlPeriodoInconsistencia"));
  pnlPeriodoInconsistencia->SetBounds(6, 88, 220, 28);
  pnlPeriodoInconsistencia->SetCaption(QStringLiteral("Periodo com Inconsistências"));
  pnlPeriodoInconsistencia->SetColor(clRed);
  pnlPeriodoInconsistencia->SetFontColor(clWhite);
  pnlPeriodoInconsistencia->SetFontBold(true);
  pnlPeriodoInconsistencia->SetVisible(false);
  btnVisualizarDocInconsistencias =
      Botao(pnlBarraFechamento, QStringLiteral("btnVisualizarDocInconsistencias"), QStringLiteral("..."),
            QStringLiteral("Clique para Visualizar os Documentos Inconsistentes"), 230, 88, 28, 28);
  btnVisualizarDocInconsistencias->SetVisible(false);

  gbFechamento = Grupo(pnlBarraFechamento, QStringLiteral("gbFechamento"), QStringLiteral("Fechamento"), 272, 2, 330,
                       116);
  lblUsuarioFechamento = Rotulo(gbFechamento, QStringLiteral("lblUsuarioFechamento"), QStringLiteral("Usuário"), 10, 30);
  DBTextUsuarioFechamento = TextoDB(gbFechamento, QStringLiteral("DBTextUsuarioFechamento"), ds,
                                    QStringLiteral("USUARIO_FECHAMENTO"), 66, 30, 150);
  lblDataFechamento = Rotulo(gbFechamento, QStringLiteral("lblDataFechamento"), QStringLiteral("Data"), 10, 62);
  DBTextDataFechamento = TextoDB(gbFechamento, QStringLiteral("DBTextDataFechamento"), ds,
                                 QStringLiteral("DATA_FECHAMENTO"), 66, 62, 150);
  btnReabrir = Botao(gbFechamento, QStringLiteral("btnReabrir"), QStringLiteral("Fechar"),
                     QStringLiteral("Fechar ou reabrir o período"), 222, 30, 98, 50);
  btnReabrir->SetFontBold(true);

  gbArquivos = Grupo(pnlBarraFechamento, QStringLiteral("gbArquivos"), QStringLiteral("Arquivos"), 610, 2, 560, 116);
  pgArquivos = new TPageControl(gbArquivos, QStringLiteral("pgArquivos"));
  pgArquivos->SetBounds(6, 18, 548, 94);
  struct TAbaArquivo {
    TTabSheet** Aba;
    const char* NomeAba;
    const char* Titulo;
    TEdit** Caminho;
    const char* NomeCaminho;
    TSpeedButton** Diretorio;
    const char* NomeDiretorio;
    TSpeedButton** Gerar;
    const char* NomeGerar;
    const char* TextoGerar;
    const char* Usuario;
    const char* Data;
  };
  const TAbaArquivo abas[] = {
      {&TbsEFD, "TbsEFD", "EFD", &EdtSalvarEmEFD, "EdtSalvarEmEFD", &b_diretorioEFD, "b_diretorioEFD", &SpeedButton10,
       "SpeedButton10", "G&erar Arquivo", "USUARIO_GERACAO_EFD", "DATA_GERACAO_EFD"},
      {&TbsSintegra, "TbsSintegra", "Sintegra", &EdtSalvarEmSintegra, "EdtSalvarEmSintegra", &b_diretorioSintegra,
       "b_diretorioSintegra", &SpeedButton12, "SpeedButton12", "Gerar &Arquivo", "USUARIO_GERACAO_SINTEGRA",
       "DATA_GERACAO_SINTEGRA"},
      {&TbsGIA, "TbsGIA", "GIA", &EdtSalvarEmGIA, "EdtSalvarEmGIA", &b_diretorioGIA, "b_diretorioGIA",
       &b_GerarArquivoGIA, "b_GerarArquivoGIA", "Gerar &Arquivo", "USUARIO_GERACAO_GIA", "DATA_GERACAO_GIA"},
      {&tbsDMA, "tbsDMA", "DMA", &EdtSalvarEmDma, "EdtSalvarEmDma", &b_diretorioDMA, "b_diretorioDMA",
       &b_GerarArquivoDMA, "b_GerarArquivoDMA", "Gerar &Arquivo", "USUARIO_GERACAO_DMA", "DATA_GERACAO_DMA"},
      {&tbsDIME, "tbsDIME", "DIME", &EdtSalvarEmDIME, "EdtSalvarEmDIME", &b_diretorioDIME, "b_diretorioDIME",
       &b_GerarArquivoDIME, "b_GerarArquivoDIME", "Gerar &Arquivo", "USUARIO_GERACAO_DIME", "DATA_GERACAO_DIME"},
      {&TbsPGVAT, "TbsPGVAT", "PGVAT", &EdtSalvarEmPGVAT, "EdtSalvarEmPGVAT", &b_diretorioPGVAT, "b_diretorioPGVAT",
       &b_GerarArquivoPGVAT, "b_GerarArquivoPGVAT", "Gerar &Arquivo", "USUARIO_GERACAO_PGVAT", "DATA_GERACAO_PGVAT"},
      {&tbsDIEF, "tbsDIEF", "DIEF", &edtSalvarEmDIEF, "edtSalvarEmDIEF", &b_DiretorioDIEF, "b_DiretorioDIEF",
       &b_GerarArquivoDIEF, "b_GerarArquivoDIEF", "Gerar &Arquivo", nullptr, nullptr},
  };
  for (const TAbaArquivo& a : abas) {
    TTabSheet* aba = Pagina(pgArquivos, QLatin1String(a.NomeAba), QLatin1String(a.Titulo));
    *a.Aba = aba;
    const QString base = QLatin1String(a.NomeAba);
    Rotulo(aba, base + QStringLiteral("_SalvarEm"), QStringLiteral("Salvar em"), 6, 9);
    *a.Caminho = new TEdit(aba, QLatin1String(a.NomeCaminho));
    (*a.Caminho)->SetBounds(72, 5, 400, 24);
    *a.Diretorio = Botao(aba, QLatin1String(a.NomeDiretorio), QStringLiteral("..."),
                         QStringLiteral("Escolher o arquivo"), 476, 5, 28, 24);
    *a.Gerar = Botao(aba, QLatin1String(a.NomeGerar), QString::fromUtf8(a.TextoGerar),
                     QStringLiteral("Gerar o arquivo do período"), 4, 34, 130, 28);
    if (!a.Usuario) continue;
    Rotulo(aba, base + QStringLiteral("_UltimaGeracao"), QStringLiteral("Última geração"), 146, 40);
    TextoDB(aba, base + QStringLiteral("_Usuario"), ds, QLatin1String(a.Usuario), 246, 40, 120);
    TextoDB(aba, base + QStringLiteral("_Data"), ds, QLatin1String(a.Data), 370, 40, 150);
  }
  SaveDialog1 = new TSaveDialog(this, QStringLiteral("SaveDialog1"));
  SaveDialog1->Filter = QStringLiteral("Arquivo Texto (*.txt)|*.TXT|Todos (*.*)|*.*");

  // The book and the sub-ledgers; the FCP and the state funds only the period has.
  CriaResultadoApuracao(*this, {.Pai = TabSheet4,
                                .Pagamento = ds,
                                .NomesDetalhes = TNomesDetalheLivro::PorCampo,
                                .NomeGradeDifal = "DBCtrlGrid1",
                                .GradeDifal = &DBCtrlGrid1});
  const struct {
    TSubApuracao Pagina;
    TDataSource* Fonte;
    TDestinoSubApuracao Destino;
  } paginas[] = {
      {{"tbsFCP", "FCP", "pnlFCP", "grdFCP", &kLinhasDifal, "edtCodigoReceitaFCP", "CODIGO_RECEITA_EFD",
        "edtDataVencimentoFCP", "DATA_VENCIMENTO_RECOLHER", "cmbCodigoObrigadoFCP",
        {"Label27", "Label28", "Label29", "Label30", "Label31"}},
       dsResumoFCP,
       {&tbsFCP, &pnlFCP, &grdFCP, &edtCodigoReceitaFCP, &edtDataVencimentoFCP, &cmbCodigoObrigadoFCP}},
      {{"tbsFundersul", "FUNDERSUL", "Panel263", "DBCtrlGrid2", &kLinhasFundo, "DBEdit1", "CODIGO_RECEITA_EFD",
        "DBDateEdit1", "DATA_VENCIMENTO", "RxDBComboBox1", {}},
       dsResumoFundersul,
       {&tbsFundersul, &Panel263, &DBCtrlGrid2, &DBEdit1, &DBDateEdit1, &RxDBComboBox1}},
      {{"tbsFundeInfra", "FUNDEINFRA", "pnlFundeinfra", "DBCtrlGrid3", &kLinhasFundo, "DBEdit5", nullptr,
        "DBDateEdit2", "DATA_VENCIMENTO", "RxDBComboBox2", {}},
       dsResumoFundeinfra,
       {&tbsFundeInfra, &pnlFundeinfra, &DBCtrlGrid3, &DBEdit5, &DBDateEdit2, &RxDBComboBox2}},
  };
  for (const auto& p : paginas) CriaSubApuracao(cxPageControl1, p.Pagina, p.Fonte, p.Destino);
  // The funds' revenue code and obligation are shown, never typed; FUNDEINFRA's obligation is bound to
  // no column.
  RxDBComboBox2->SetDataField(QString());
  for (TControl* c : std::initializer_list<TControl*>{DBEdit1, RxDBComboBox1, DBEdit5, RxDBComboBox2})
    c->SetEnabled(false);
  for (TDBEdit* e : {DBEdit1, DBEdit5}) e->SetReadOnly(true);
  for (TRxDBComboBox* c : {RxDBComboBox1, RxDBComboBox2}) c->SetReadOnly(true);
}

// ---- Queries ------------------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::CriaQueries() {
  const TPastaSql& pasta = PastaSqlIcmsIpi();
  Q_EFDClassificacaoEstabelecimento = pasta.Query(this, QStringLiteral("Q_EFDClassificacaoEstabelecimento"));
  dsEFDClassificacaoEstabelecimento =
      Fonte(this, QStringLiteral("dsEFDClassificacaoEstabelecimento"), Q_EFDClassificacaoEstabelecimento);
  Q_TabelaObrigacaoIcms = pasta.Query(this, QStringLiteral("Q_TabelaObrigacaoIcms"));
  Q_ValidaOps = pasta.Query(this, QStringLiteral("Q_ValidaOps"));
  dsTabelaObrigacaoIcms = Fonte(this, QStringLiteral("dsTabelaObrigacaoIcms"), Q_TabelaObrigacaoIcms);
  QryResumo = pasta.Query(this, QStringLiteral("QryResumo"));
  dsResumo = Fonte(this, QStringLiteral("dsResumo"), QryResumo);
  dsResumo->AutoEdit = false;

  auto itens = [this, &pasta](TQuery*& q, TDataSource*& ds, TUpdateSQL*& upd, const char* nome, const char* fonte,
                              const char* atualizacao) {
    q = pasta.Query(this, QLatin1String(nome));
    q->CachedUpdates = true;
    upd = new TUpdateSQL(this);
    upd->setObjectName(QLatin1String(atualizacao));
    q->UpdateObject = upd;
    ds = Fonte(this, QLatin1String(fonte), q);
  };
  itens(Q_NotaSaidaICMS, dsNotaSaidaICMS, Upd_NotasSaida, "Q_NotaSaidaICMS", "dsNotaSaidaICMS", "Upd_NotasSaida");
  itens(Q_NotaEntradaICMS, dsNotaEntradaICMS, Upd_NotasEntrada, "Q_NotaEntradaICMS", "dsNotaEntradaICMS",
        "Upd_NotasEntrada");
  Q_UF_SAIDA = pasta.Query(this, QStringLiteral("Q_UF_SAIDA"));
  dsUF_SAIDA = Fonte(this, QStringLiteral("dsUF_SAIDA"), Q_UF_SAIDA);
  Q_CFOP_SAIDA = pasta.Query(this, QStringLiteral("Q_CFOP_SAIDA"));
  dsCFOP_SAIDA = Fonte(this, QStringLiteral("dsCFOP_SAIDA"), Q_CFOP_SAIDA);
  Q_UF_ENTRADA = pasta.Query(this, QStringLiteral("Q_UF_ENTRADA"));
  dsUF_ENTRADA = Fonte(this, QStringLiteral("dsUF_ENTRADA"), Q_UF_ENTRADA);
  Q_CFOP_ENTRADA = pasta.Query(this, QStringLiteral("Q_CFOP_ENTRADA"));
  dsCFOP_ENTRADA = Fonte(this, QStringLiteral("dsCFOP_ENTRADA"), Q_CFOP_ENTRADA);

  // The summaries keep their edits in a cache that is never applied.
  auto resumo = [this, &pasta](TQuery*& q, TDataSource*& ds, const char* nome, const char* fonte) {
    q = pasta.Query(this, QLatin1String(nome));
    q->CachedUpdates = true;
    ds = Fonte(this, QLatin1String(fonte), q);
  };
  resumo(Q_ResumoIcmsST, dsResumoIcmsST, "Q_ResumoIcmsST", "dsResumoIcmsST");
  resumo(Q_ResumoDIFAL, dsResumoDIFAL, "Q_ResumoDIFAL", "dsResumoDIFAL");
  resumo(Q_ResumoFCP, dsResumoFCP, "Q_ResumoFCP", "dsResumoFCP");
  resumo(Q_ResumoFundersul, dsResumoFundersul, "Q_ResumoFundersul", "dsResumoFundersul");
  upd_ResumoFundersul = new TUpdateSQL(this);
  upd_ResumoFundersul->setObjectName(QStringLiteral("upd_ResumoFundersul"));
  upd_ResumoFundersul->ModifySQL.SetText(QStringLiteral(
      "UPDATE korva_fis.apuracao_icms_item SET data_vencimento = :DATA_VENCIMENTO "
      "WHERE id_apuracao_icms_item = :OLD_ID_APURACAO_ICMS_ITEM"));
  Q_ResumoFundersul->UpdateObject = upd_ResumoFundersul;
  resumo(Q_ResumoFundeinfra, dsResumoFundeinfra, "Q_ResumoFundeinfra", "dsResumoFundeinfra");
  upd_ResumoFundeinfra = new TUpdateSQL(this);
  upd_ResumoFundeinfra->setObjectName(QStringLiteral("upd_ResumoFundeinfra"));

  Q_ApuracaoParcial = pasta.Query(this, QStringLiteral("Q_ApuracaoParcial"));
  Q_ApuracaoParcial->CachedUpdates = true;
  Upd_ApuracaoParcial = new TUpdateSQL(this);
  Upd_ApuracaoParcial->setObjectName(QStringLiteral("Upd_ApuracaoParcial"));
  Q_ApuracaoParcial->UpdateObject = Upd_ApuracaoParcial;
  dsApuracaoParcial = Fonte(this, QStringLiteral("dsApuracaoParcial"), Q_ApuracaoParcial);

  // The CAT 66 comparison lists and their adjustments get their SQL with their pages.
  Qr_DebitoPortariaCAT = Consulta(this, QStringLiteral("Qr_DebitoPortariaCAT"));
  dsDebitoPortariaCAT = Fonte(this, QStringLiteral("dsDebitoPortariaCAT"), Qr_DebitoPortariaCAT);
  Qr_DebitoPortariaC197D197 = Consulta(this, QStringLiteral("Qr_DebitoPortariaC197D197"));
  dsDebitoPortariaC197D197 = Fonte(this, QStringLiteral("dsDebitoPortariaC197D197"), Qr_DebitoPortariaC197D197);
  Qr_CreditoPortariaCAT = Consulta(this, QStringLiteral("Qr_CreditoPortariaCAT"));
  dsCreditoPortariaCAT = Fonte(this, QStringLiteral("dsCreditoPortariaCAT"), Qr_CreditoPortariaCAT);
  Qr_CreditoPortariaC197D197 = Consulta(this, QStringLiteral("Qr_CreditoPortariaC197D197"));
  dsCreditoPortariaC197D197 = Fonte(this, QStringLiteral("dsCreditoPortariaC197D197"), Qr_CreditoPortariaC197D197);
}
