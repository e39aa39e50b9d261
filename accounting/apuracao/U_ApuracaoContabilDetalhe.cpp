#include "accounting/apuracao/U_ApuracaoContabilDetalhe.h"

#include "accounting/apuracao/SqlContabil.h"
#include "accounting/apuracao/U_ApuracaoContabil.h"
#include "accounting/ecd/janelas/U_Mensagem.h"
#include "frame/Biblioteca.h"
#include "frame/Rotinas.h"
#include "platform/core/Exceptions.h"

QPointer<TF_ApuracaoContabilDetalhe> F_ApuracaoContabilDetalhe;

const QString kMsgConfirmaFechamento = QStringLiteral("Confirma o fechamento da apuração contábil?");
const QString kMsgConfirmaReabertura = QStringLiteral("Confirma a reabertura da apuração contábil?");
const QString kMsgJaFechada = QStringLiteral("Operação não permitida! A apuração já está fechada.");
const QString kMsgJaAberta = QStringLiteral("Operação não permitida! A apuração já está aberta.");
const QString kMsgPosteriorFechada =
    QStringLiteral("Operação não permitida! Existem períodos de apuração posteriores ao atual já fechados.");

namespace {

const QString kFechar = QStringLiteral("Fechar");
const QString kReabrir = QStringLiteral("Reabrir");

using T = TTipoParametro;

// The signatory block of a prefix: name, document, qualification code, CRC, e-mail, phone, CRC state
// and date, legal representative, and the qualification looked up.
void Signatario(std::vector<TParametroContabil>& v, const char* quem, const char* const c[10]) {
  static QList<QByteArray> textos;  // keeps the composed captions alive
  auto titulo = [&](const char* t) {
    textos << (QByteArray(t) + " (" + quem + ")");
    return textos.last().constData();
  };
  v.push_back({titulo("Nome"), c[0], T::Texto});
  v.push_back({titulo("CPF/CNPJ"), c[1], T::Texto});
  v.push_back({titulo("Qualificação"), c[9], T::Qualificacao, c[2]});
  v.push_back({titulo("Código Qualificação"), c[2], T::Texto});
  v.push_back({titulo("CRC"), c[3], T::Texto});
  v.push_back({titulo("E-mail"), c[4], T::Texto});
  v.push_back({titulo("Telefone"), c[5], T::Texto});
  v.push_back({titulo("UF do CRC"), c[6], T::Texto});
  v.push_back({titulo("Data do CRC"), c[7], T::Data});
  if (c[8]) v.push_back({titulo("Responsável Legal"), c[8], T::SimNao});
}

std::vector<TParametroContabil> MontaParametros() {
  std::vector<TParametroContabil> v = {
      {"Forma da Escrituração", "ECD_FORMA_ESCRITURACAO", T::Opcoes, "G;R;A;B;Z"},
      {"Finalidade da Escrituração", "ECD_FINALIDADE_ESCRITURACAO", T::Numero},
      {"Hash da Escrituração Substituída", "ECD_HASH_ESCRITU_SUBSTITUIDA", T::Texto},
      {"Motivo da Substituição", "CODIGO_MOTIVO_SUBSTITUICAO", T::Texto},
      {"Data da Situação Especial", "ECD_DATA_SIT_ESP", T::Data},
      {"Mudança do Plano de Contas", "INDICADOR_MUDANCA_PLANO_CONTAS", T::Marca},
      {"Plano Referencial", "CODIGO_PLANO_REFERENCIAL", T::Texto},
      {"Escrituração Consolidada", "ESCRITURACAO_CONSOLIDADA", T::Marca},
      {"Situação Especial", "ECF_SIT_ESPECIAL", T::Numero},
      {"Situação no Início do Período", "ECF_IND_SIT_INI_PER", T::Numero},
      {"Patrimônio Remanescente (%)", "ECF_PAT_REMAN_CIS", T::Numero},
      {"Retificadora", "ECF_RETIFICADORA", T::Opcoes, "N;S;F"},
      {"Recibo Anterior", "ECF_NUM_REC", T::Texto},
      {"Tipo da ECD", "ECF_ECD_TIPO", T::Numero},
      {"Código da SCP", "ECF_ECD_COD_SCP", T::Texto},
      {"Optante pelo REFIS", "ECF_OPT_REFIS", T::SimNao},
      {"Forma de Tributação", "ECF_FORMA_TRIBUTACAO", T::Numero},
      {"Forma de Apuração", "ECF_FORMA_APURACAO", T::Opcoes, "A;T"},
      {"Qualificação da Pessoa Jurídica", "ECF_COD_QUALIF_PJ", T::Opcoes, "01;02;03"},
      {"Forma de Tributação no Período", "ECF_FORMA_TRIB_PER", T::Opcoes, "R;P;A;E;0"},
      {"Balanço ou Balancete de Redução", "ECF_MES_BAL_RED", T::Opcoes, "B;E;0"},
      {"Escrituração do Presumido", "ECF_TIP_ESC_PRE", T::Opcoes, "C;L"},
      {"Reconhecimento de Receitas", "ECF_IND_REC_RECEITA", T::Numero},
      {"Avaliação de Estoques", "ECF_IND_AVAL_ESTOQ", T::Numero},
      {"Alíquota da CSLL", "ECF_IND_ALIQ_CSLL", T::Numero},
      {"Quantidade de SCP", "ECF_IND_QTE_SCP", T::Numero},
      {"Administradora de Fundos e Clubes", "ECF_IND_ADM_FUN_CLU", T::SimNao},
      {"Participações em Consórcios", "ECF_IND_PART_CONS", T::SimNao},
      {"Operações com o Exterior", "ECF_IND_OP_EXT", T::SimNao},
      {"Operações com Pessoa Vinculada", "ECF_IND_OP_VINC", T::SimNao},
      {"Enquadramento (Art. 48 Lei 9.430)", "ECF_IND_PJ_ENQUAD", T::SimNao},
      {"Participações no Exterior", "ECF_IND_PART_EXT", T::SimNao},
      {"Atividade Rural", "ECF_IND_ATIV_RURAL", T::SimNao},
      {"Lucro da Exploração", "ECF_IND_LUC_EXP", T::SimNao},
      {"Redução ou Isenção", "ECF_IND_RED_ISEN", T::SimNao},
      {"FINOR/FINAM/FUNRES", "ECF_IND_FIN", T::SimNao},
      {"Participações em Coligadas", "ECF_IND_PART_COLIG", T::SimNao},
      {"Recebimentos do Exterior", "ECF_IND_REC_EXT", T::SimNao},
      {"Atividades no Exterior", "ECF_IND_ATIV_EXT", T::SimNao},
      {"Pagamentos ao Exterior", "ECF_IND_PGTO_EXT", T::SimNao},
      {"Comércio Eletrônico e TI", "ECF_IND_ECOM_TI", T::SimNao},
      {"Royalties Recebidos", "ECF_IND_ROY_REC", T::SimNao},
      {"Royalties Pagos", "ECF_IND_ROY_PAG", T::SimNao},
      {"Rendimentos de Serviços", "ECF_IND_REND_SERV", T::SimNao},
      {"Pagamentos e Remessas", "ECF_IND_PGTO_REM", T::SimNao},
      {"Inovação Tecnológica", "ECF_IND_INOV_TEC", T::SimNao},
      {"Capacitação em Informática", "ECF_IND_CAP_INF", T::SimNao},
      {"Habilitada em Regime Especial", "ECF_IND_PJ_HAB", T::SimNao},
      {"Polo Industrial de Manaus", "ECF_IND_POLO_AM", T::SimNao},
      {"Zona de Processamento de Exportação", "ECF_IND_ZON_EXP", T::SimNao},
      {"Áreas de Livre Comércio", "ECF_IND_AREA_COM", T::SimNao},
      {"REPES", "IND_REPES", T::SimNao},
      {"RECAP", "IND_RECAP", T::SimNao},
      {"PADIS", "IND_PADIS", T::SimNao},
      {"REIDI", "IND_REIDI", T::SimNao},
      {"RECINE", "IND_RECINE", T::SimNao},
      {"RETID", "IND_RETID", T::SimNao},
      {"Outros Regimes", "IND_OUTROS", T::SimNao},
      {"Justificativa K915/K935", "JUSTITICATIVA_K915_K935", T::Texto},
  };
  static const char* const contador[10] = {
      "ECF_CONTADOR_NOME",  "ECF_CONTADOR_CNPJ_CPF", "ECF_CONTADOR_COD_QUALIF", "ECF_CONTADOR_CRC",
      "ECF_CONTADOR_EMAIL", "ECF_CONTADOR_FONE",     "ECF_CONTADOR_CRC_UF",     "ECF_CONTADOR_CRC_DATA",
      "ECF_CONTADOR_RESP_LEGAL", "ID_ECF_COD_QUALIFICACAO"};
  static const char* const procurador[10] = {
      "ECF_PROCURADOR_NOME",  "ECF_PROCURADOR_CNPJ_CPF", "ECF_PROCURADOR_COD_QUALIF", "ECF_PROCURADOR_CRC",
      "ECF_PROCURADOR_EMAIL", "ECF_PROCURADOR_FONE",     "ECF_PROCURADOR_CRC_UF",     "ECF_PROCURADOR_CRC_DATA",
      "ECF_PROCURADOR_RESP_LEGAL", "ID_ECF_PROC_COD_QUALIFICACAO"};
  static const char* const termo[10] = {
      "ECD_RESP_TERMO_NOME",  "ECD_RESP_TERMO_CNPJ_CPF", "ECD_RESP_TERMO_COD_QUALIF", "ECD_RESP_TERMO_CRC",
      "ECD_RESP_TERMO_EMAIL", "ECD_RESP_TERMO_FONE",     "ECD_RESP_TERMO_CRC_UF",     "ECD_RESP_TERMO_CRC_DATA",
      nullptr, "ID_ECD_RESP_TERMO_COD_QUALIF"};
  Signatario(v, "Contador", contador);
  Signatario(v, "Procurador", procurador);
  Signatario(v, "Termo", termo);
  return v;
}

}  // namespace

const std::vector<TParametroContabil>& ParametrosContabeis() {
  static const std::vector<TParametroContabil> v = MontaParametros();
  return v;
}

TF_ApuracaoContabilDetalhe::TF_ApuracaoContabilDetalhe(QObject* owner, const QString& name)
    : TF_DetailGrid5(owner, name) {
  lista_ = F_ApuracaoContabil;
  if (!lista_) throw Exception(QStringLiteral("A apuração precisa da lista de períodos."));
  MainTable = lista_->MainTable;
  SetCaption(QStringLiteral("Apuração Contábil - Detalhe"));
  resize(1340, 860);

  Q_Qualificacao = new TQuery(this);
  Q_Qualificacao->SetName(QStringLiteral("Q_Qualificacao"));
  Q_Qualificacao->DatabaseName = QStringLiteral("Data_Base");
  Q_Qualificacao->SQL.SetText(SqlContabil(QStringLiteral("Q_Qualificacao")));
  DS_Qualificacao = new TDataSource(this);
  DS_Qualificacao->setObjectName(QStringLiteral("DS_Qualificacao"));
  DS_Qualificacao->DataSet = Q_Qualificacao;

  CriaCabecalho();
  PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
  PageControl1->SetAlign(alClient);
  CriaParametros();
  CriaArquivos();
  CriaPaginaECD();
  CriaPaginaECF();
  btnReabrir->OnClick = [this](TObject* s) { btnReabrirClick(s); };
  SetActiveControl(dtpDataInicial);
  // The wait window of the files written from this window, and of the writer windows it opens.
  F_Mensagem = Create<TF_Mensagem>(this);
}

TF_ApuracaoContabilDetalhe::~TF_ApuracaoContabilDetalhe() {
  if (F_ApuracaoContabilDetalhe == this) F_ApuracaoContabilDetalhe = nullptr;
}

void TF_ApuracaoContabilDetalhe::CriaCabecalho() {
  TDataSource* ds = lista_->DS_MainTable;
  pnlCabecalho = new TPanel(this, QStringLiteral("pnlCabecalho"));
  pnlCabecalho->SetAlign(alTop);
  pnlCabecalho->SetHeight(64);
  auto rotulo = [this](const char* nome, const char* texto, int x, int y, int w) {
    TLabel* l = new TLabel(pnlCabecalho, QLatin1String(nome));
    l->SetCaption(QString::fromUtf8(texto));
    l->SetBounds(x, y, w, 16);
  };
  auto texto = [&](const char* nome, const char* campo, int x, int y, int w) {
    TDBText* t = new TDBText(pnlCabecalho, QLatin1String(nome));
    t->SetDataSource(ds);
    t->SetDataField(QLatin1String(campo));
    t->SetBounds(x, y, w, 18);
    return t;
  };
  auto data = [&](const char* nome, const char* campo, int x) {
    TDBDateEdit* e = new TDBDateEdit(pnlCabecalho, QLatin1String(nome));
    e->SetDataSource(ds);
    e->SetDataField(QLatin1String(campo));
    e->SetBounds(x, 30, 110, 24);
    return e;
  };
  rotulo("lblCodigo", "Código", 10, 8, 60);
  DBTextCodigo = texto("DBTextCodigo", "ID_APURACAO_CONTABIL", 10, 34, 60);
  rotulo("lblDataInicial", "Data Inicial", 80, 8, 110);
  dtpDataInicial = data("dtpDataInicial", "DATA_INICIAL", 80);
  rotulo("lblDataFinal", "Data Final", 200, 8, 110);
  dtpDataFinal = data("dtpDataFinal", "DATA_FINAL", 200);
  rotulo("lblVersaoECD", "Versão ECD", 330, 8, 80);
  txtVersaoECD = texto("txtVersaoECD", "VERSAO_ECD", 330, 34, 80);
  rotulo("lblVersaoECF", "Versão ECF", 420, 8, 80);
  txtVersaoECF = texto("txtVersaoECF", "VERSAO_ECF", 420, 34, 80);
  rotulo("lblDataFechamento", "Data Fechamento", 510, 8, 150);
  DBTextDataFechamento = texto("DBTextDataFechamento", "DATA_FECHAMENTO", 510, 34, 150);
  rotulo("lblUsuarioFechamento", "Usuário Fechamento", 670, 8, 160);
  DBTextUsuarioFechamento = texto("DBTextUsuarioFechamento", "USUARIO_FECHAMENTO", 670, 34, 160);
  btnReabrir = new TButton(pnlCabecalho, QStringLiteral("btnReabrir"));
  btnReabrir->SetCaption(kFechar);
  btnReabrir->SetBounds(850, 26, 100, 30);
}

void TF_ApuracaoContabilDetalhe::CriaParametros() {
  TbsParametros = new TTabSheet(PageControl1, QStringLiteral("TbsParametros"));
  TbsParametros->SetCaption(QStringLiteral("Parâmetros"));
  TDataSource* ds = lista_->DS_MainTable;
  const auto& parametros = ParametrosContabeis();
  constexpr int kColunas = 4, kLargura = 330, kRotulo = 180, kAltura = 25;
  const int linhas = int(parametros.size() + kColunas - 1) / kColunas;
  for (int i = 0; i < int(parametros.size()); ++i) {
    const TParametroContabil& p = parametros[size_t(i)];
    const int x = 8 + (i / linhas) * kLargura, y = 8 + (i % linhas) * kAltura;
    const QString coluna = QLatin1String(p.Coluna);
    TLabel* l = new TLabel(TbsParametros, QStringLiteral("lbl") + coluna);
    l->SetCaption(QString::fromUtf8(p.Titulo));
    l->SetBounds(x, y + 4, kRotulo - 4, 16);
    const QString nome = QStringLiteral("par") + coluna;
    TControl* c = nullptr;
    switch (p.Tipo) {
      case T::Texto: {
        auto* e = new TDBEdit(TbsParametros, nome);
        e->SetDataSource(ds);
        e->SetDataField(coluna);
        c = e;
        break;
      }
      case T::Data: {
        auto* e = new TDBDateEdit(TbsParametros, nome);
        e->SetDataSource(ds);
        e->SetDataField(coluna);
        c = e;
        break;
      }
      case T::Numero: {
        auto* e = new TDBEdit(TbsParametros, nome);
        e->SetDataSource(ds);
        e->SetDataField(coluna);
        c = e;
        break;
      }
      case T::SimNao:
      case T::Marca: {
        auto* e = new TDBCheckBox(TbsParametros, nome);
        if (p.Tipo == T::SimNao) {
          e->ValueChecked = QStringLiteral("S");
          e->ValueUnchecked = QStringLiteral("N");
        }
        e->SetDataSource(ds);
        e->SetDataField(coluna);
        c = e;
        break;
      }
      case T::Opcoes: {
        auto* e = new TDBComboBox(TbsParametros, nome);
        e->SetItems(QString::fromLatin1(p.Extra).split(u';'));
        e->SetDataSource(ds);
        e->SetDataField(coluna);
        c = e;
        break;
      }
      case T::Qualificacao: {
        auto* e = new TDBLookupComboBox(TbsParametros, nome);
        e->SetListSource(DS_Qualificacao);
        e->SetKeyField(QStringLiteral("ID_ECF_COD_QUALIFICACAO"));
        e->SetListField(QStringLiteral("CODIGO_DESCRICAO"));
        e->SetDataSource(ds);
        e->SetDataField(coluna);
        // The chosen qualification's code goes to its text column too.
        const QString codigo = QLatin1String(p.Extra);
        e->OnCloseUp = [this, codigo](TObject*) {
          if (!Q_Qualificacao->Active() || Q_Qualificacao->IsEmpty()) return;
          TQuery* mt = lista_->MainTable;
          if (mt->State() != dsEdit && mt->State() != dsInsert) return;
          mt->FieldByName(codigo)->SetValue(Q_Qualificacao->FieldByName(QStringLiteral("CODIGO"))->Value());
        };
        c = e;
        break;
      }
    }
    c->SetBounds(x + kRotulo, y, kLargura - kRotulo - 10, kAltura - 3);
    ControlesParametros << c;
  }
}

void TF_ApuracaoContabilDetalhe::CriaArquivos() {
  auto pagina = [this](const char* nome, const char* titulo, TEdit*& caminho, TButton*& gerar, const char* nomeCaminho,
                       const char* nomeGerar, const char* textoGerar) {
    TTabSheet* t = new TTabSheet(PageControl1, QLatin1String(nome));
    t->SetCaption(QLatin1String(titulo));
    TLabel* l = new TLabel(t, QStringLiteral("lbl") + QLatin1String(nomeCaminho));
    l->SetCaption(QStringLiteral("Salvar em"));
    l->SetBounds(10, 14, 80, 16);
    caminho = new TEdit(t, QLatin1String(nomeCaminho));
    caminho->SetBounds(90, 10, 520, 24);
    gerar = new TButton(t, QLatin1String(nomeGerar));
    gerar->SetCaption(QString::fromUtf8(textoGerar));
    gerar->SetBounds(620, 8, 160, 28);
    return t;
  };
  TbsECD = pagina("TbsECD", "ECD", edtCaminhoECD, btnGerarECD, "edtCaminhoECD", "btnGerarECD", "G&erar Arquivo ECD");
  TbsECF = pagina("TbsECF", "ECF", edtCaminhoECF, btnGerarECF, "edtCaminhoECF", "btnGerarECF", "G&erar Arquivo ECF");
}

double TF_ApuracaoContabilDetalhe::IdApuracao() const {
  TQuery* mt = lista_->MainTable;
  if (!mt->Active()) return 0;
  TField* f = mt->FindField(QStringLiteral("ID_APURACAO_CONTABIL"));
  return f && !f->IsNull() ? f->AsFloat() : 0;
}

bool TF_ApuracaoContabilDetalhe::ApuracaoFechada() { return TF_ApuracaoContabil::ApuracaoFechada(IdApuracao()); }

void TF_ApuracaoContabilDetalhe::AplicaSomenteLeitura() {
  const bool fechada = ApuracaoFechada();
  const bool edita = !fechada && !ReadOnlyMode();
  btnReabrir->SetCaption(fechada ? kReabrir : kFechar);
  btnReabrir->SetEnabled(!ReadOnlyMode());
  for (TControl* c : ControlesParametros) c->SetEnabled(edita);
  // The dates stay focusable (the window starts on them): read only instead of disabled.
  dtpDataInicial->SetReadOnly(!edita);
  dtpDataFinal->SetReadOnly(!edita);
  B_Grava->SetEnabled(edita);
  Grava1->SetEnabled(edita);
  btnBuscarTermo->SetEnabled(edita);
  B_InserirLancaExtemporaneo->SetEnabled(edita);
  B_ExcluirLancaExtemporaneo->SetEnabled(edita);
}

void TF_ApuracaoContabilDetalhe::FormShow(TObject* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  PageControl1->SetActivePage(TbsParametros);
  edtCaminhoECD->Clear();
  edtCaminhoECF->Clear();
  Q_Qualificacao->Close();
  Q_Qualificacao->Open();
  AbreLancaExtemporaneo();
  AplicaSomenteLeitura();
  SetActiveControl(dtpDataInicial);
}

void TF_ApuracaoContabilDetalhe::RelePeriodo(double id) {
  TQuery* mt = lista_->MainTable;
  mt->Close();
  mt->Open();
  mt->Locate(QStringLiteral("ID_APURACAO_CONTABIL"), Variant(id));
  if (!ApuracaoFechada() && !ReadOnlyMode() && !mt->IsEmpty()) mt->Edit();
}

void TF_ApuracaoContabilDetalhe::btnReabrirClick(TObject*) {
  TQuery* mt = lista_->MainTable;
  const bool fechar = btnReabrir->Caption() == kFechar;
  if (MessageDlg(fechar ? kMsgConfirmaFechamento : kMsgConfirmaReabertura, mtConfirmation, mbYesNo) != mrYes) return;
  const double id = IdApuracao();
  auto recusa = [&](const QString& texto) {
    MessageDlg(texto, mtInformation, mbOK);
    Abort();
  };
  // Closed or reopened meanwhile (another user): said, and the window shows the period as it now is,
  // before anything of the window is saved; the same check is made again under the lock.
  if (mt->State() != dsInsert && TF_ApuracaoContabil::ApuracaoFechada(id) == fechar) {
    MessageDlg(fechar ? kMsgJaFechada : kMsgJaAberta, mtInformation, mbOK);
    RelePeriodo(id);
    AplicaSomenteLeitura();
    Abort();
  }
  // Unsaved changes of an open period are saved first; an untouched row is only left.
  if (mt->State() == dsInsert || (mt->State() == dsEdit && mt->Modified()))
    Grava();
  else if (mt->State() == dsEdit)
    mt->Cancel();
  const double empresa = mt->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
  const QDate fim = mt->FieldByName(QStringLiteral("DATA_FINAL"))->AsDateTime().date();
  try {
    NaTravaDosPeriodosContabeis(empresa, [&] {
      const bool fechada = TF_ApuracaoContabil::ApuracaoFechada(id);
      if (fechar) {
        if (fechada) recusa(kMsgJaFechada);
        auto q = QueryContabil(QStringLiteral("Q_Fecha"));
        q->ParamByName(QStringLiteral("id_apuracao_contabil")).SetAsFloat(id);
        q->ParamByName(QStringLiteral("data_fechamento")).SetAsDateTime(DataServidor());
        q->ParamByName(QStringLiteral("usuario_fechamento")).SetAsString(UsuarioBanco());
        q->ExecSQL();
      } else {
        if (!fechada) recusa(kMsgJaAberta);
        auto q = QueryContabil(QStringLiteral("Q_PosteriorFechada"));
        q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa);
        q->ParamByName(QStringLiteral("id_apuracao_contabil")).SetAsFloat(id);
        q->ParamByName(QStringLiteral("data_final")).SetAsDate(fim);
        q->Open();
        if (q->FieldByName(QStringLiteral("TOTAL"))->AsInteger() > 0) recusa(kMsgPosteriorFechada);
        auto r = QueryContabil(QStringLiteral("Q_Reabre"));
        r->ParamByName(QStringLiteral("id_apuracao_contabil")).SetAsFloat(id);
        r->ExecSQL();
      }
    });
  } catch (...) {
    RelePeriodo(id);
    AplicaSomenteLeitura();
    throw;
  }
  RelePeriodo(id);
  AplicaSomenteLeitura();
}
