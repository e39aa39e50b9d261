#include "fiscal/state_returns/gia/U_ExportacaoNovaGIA0210.h"

#include "fiscal/state_returns/common/ExecucaoRetorno.h"
#include "fiscal/state_returns/gia/GiaMt.h"
#include "fiscal/state_returns/gia/LeiauteGiaMs.h"
#include "fiscal/state_returns/gia/LeiauteNovaGia.h"
#include "frame/sped/SpedSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/vcl/Services.h"

QPointer<TF_ExportacaoNovaGIA0210> F_ExportacaoNovaGIA0210;
QPointer<TF_ExportacaoNovaGIA> F_ExportacaoNovaGIA;

namespace korva::retornos::gia::msg {
QString EmpresaNaoPermitida(int empresa) {
  return QStringLiteral("A empresa %1 não está entre as empresas permitidas ao usuário.").arg(empresa);
}
} // namespace korva::retornos::gia::msg

using namespace korva::retornos;

namespace {

constexpr int kAlturaIdentificacao = 72;
constexpr int kAlturaOutras = 170;
constexpr int kAlturaRetificadora = 145;
constexpr int kTopo = 40;

TLabel* rotulo(QWidget* pai, const QString& texto, int x, int y) {
  TLabel* l = new TLabel(pai);
  l->SetCaption(texto);
  l->SetBounds(x, y, 150, 15);
  return l;
}

TComboBox* lista(QWidget* pai, const QString& nome, const QStringList& itens, int x, int y, int largura = 230) {
  TComboBox* c = new TComboBox(pai, nome);
  c->SetStyle(csDropDownList);
  c->SetItems(itens);
  c->SetItemIndex(-1);
  c->SetBounds(x, y, largura, 21);
  return c;
}

TcxSpinEdit* giro(QWidget* pai, const QString& nome, int digitos, int minimo, int maximo, int x, int y) {
  TcxSpinEdit* e = new TcxSpinEdit(pai, nome);
  e->SetRange(minimo, maximo);
  e->SetDigitos(digitos);
  e->SetBounds(x, y, 60, 21);
  return e;
}

TNumEdit* valor(QWidget* pai, const QString& nome, const QString& formato, int x, int y) {
  TNumEdit* e = new TNumEdit(pai, nome);
  e->SetDisplayFormat(formato);
  e->SetNull();
  e->SetBounds(x, y, 110, 21);
  return e;
}

} // namespace

TF_ExportacaoNovaGIA0210::TF_ExportacaoNovaGIA0210(QObject* AOwner, const QString& name)
    : TF_Print_Form5(AOwner, name) {
  SetCaption(QStringLiteral("Gera arquivo GIA"));
  SetClientWidth(515);
  B_Imprime->SetCaption(QStringLiteral("&Gerar Arquivo"));
  B_Imprime->SetHint(QStringLiteral("Gerar o arquivo GIA"));
  B_Imprime->OnClick = [this](TObject* s) { B_VisualizaClick(s); };
  B_Visualiza->SetVisible(false);
  B_Exportar->SetVisible(false);
  B_Envia->SetVisible(false);

  int y = kTopo;
  Panel7 = new TPanel(this, QStringLiteral("Panel7"));
  Panel7->SetCaption(QStringLiteral("Identificação"));
  Panel7->SetBounds(0, y, 515, kAlturaIdentificacao);
  rotulo(Panel7, QStringLiteral("Tipo"), 8, 8);
  ComboBox_tipo = lista(Panel7, QStringLiteral("ComboBox_tipo"),
                        {QStringLiteral("1 - Normal"), QStringLiteral("2 - Substitutiva")}, 120, 6);
  ComboBox_tipo->OnChange = [this](TObject* s) { ComboBox_tipoChange(s); };
  Panel6 = new TPanel(Panel7, QStringLiteral("Panel6"));
  Panel6->SetBounds(0, 36, 515, 34);
  rotulo(Panel6, QStringLiteral("Motivo"), 8, 8);
  ComboBox_Motivo = lista(Panel6, QStringLiteral("ComboBox_Motivo"),
                          {QStringLiteral("1 - Normal"), QStringLiteral("2 - Baixa"),
                           QStringLiteral("3 - Paralisação temporária"), QStringLiteral("4 - Reativação"),
                           QStringLiteral("5 - Mudança de Domicílio Fiscal"), QStringLiteral("6 - Revisão de Estimativa")},
                          120, 6);
  y += kAlturaIdentificacao;

  Panel1 = new TPanel(this, QStringLiteral("Panel1"));
  Panel1->SetCaption(QStringLiteral("Outras Informações"));
  Panel1->SetBounds(0, y, 515, kAlturaOutras);
  rotulo(Panel1, QStringLiteral("Periodicidade"), 8, 8);
  ComboBox_Periodicidade = lista(Panel1, QStringLiteral("ComboBox_Periodicidade"),
                                 {QStringLiteral("1 - Mensal"), QStringLiteral("2 - Anual"), QStringLiteral("3 - Semestral")},
                                 160, 6);
  rotulo(Panel1, QStringLiteral("Caixa Início"), 8, 36);
  CurrencyEdit_CaixaInicio = valor(Panel1, QStringLiteral("CurrencyEdit_CaixaInicio"), QStringLiteral(",0.00;-,0.00"), 160, 34);
  rotulo(Panel1, QStringLiteral("Caixa Final"), 280, 36);
  CurrencyEdit_CaixaFinal = valor(Panel1, QStringLiteral("CurrencyEdit_CaixaFinal"), QStringLiteral(",0.00;-,0.00"), 390, 34);
  rotulo(Panel1, QStringLiteral("No. Funcionários Início"), 8, 64);
  CurrencyEdit_FuncionariosInicio =
      valor(Panel1, QStringLiteral("CurrencyEdit_FuncionariosInicio"), QStringLiteral(",0;-,0"), 160, 62);
  rotulo(Panel1, QStringLiteral("No. Funcionários Final"), 280, 64);
  CurrencyEdit_FuncionariosFinal =
      valor(Panel1, QStringLiteral("CurrencyEdit_FuncionariosFinal"), QStringLiteral(",0;-,0"), 390, 62);
  rotulo(Panel1, QStringLiteral("Tipo Contabilista"), 8, 92);
  ComboBox_TipoContabilista = lista(Panel1, QStringLiteral("ComboBox_TipoContabilista"),
                                    {QStringLiteral("1 - para Contabilista"), QStringLiteral("2 - Escritório"),
                                     QStringLiteral("3 - Individual")},
                                    160, 90);
  TGroupBox* periodo = new TGroupBox(Panel1, QStringLiteral("GroupBox_MovimentacaoPeriodo"));
  periodo->SetCaption(QStringLiteral("Movimentação Período"));
  periodo->SetBounds(8, 118, 240, 46);
  RadioButton1 = new TRadioButton(periodo, QStringLiteral("RadioButton1"));
  RadioButton1->SetCaption(QStringLiteral("Sim"));
  RadioButton1->SetBounds(10, 20, 60, 17);
  RadioButton2 = new TRadioButton(periodo, QStringLiteral("RadioButton2"));
  RadioButton2->SetCaption(QStringLiteral("Não"));
  RadioButton2->SetBounds(100, 20, 60, 17);
  RadioButton1->SetChecked(true);
  TGroupBox* exercicio = new TGroupBox(Panel1, QStringLiteral("GroupBox_MovimentacaoExercicio"));
  exercicio->SetCaption(QStringLiteral("Movimentação Exercício"));
  exercicio->SetBounds(260, 118, 240, 46);
  RadioButton3 = new TRadioButton(exercicio, QStringLiteral("RadioButton3"));
  RadioButton3->SetCaption(QStringLiteral("Sim"));
  RadioButton3->SetBounds(10, 20, 60, 17);
  RadioButton4 = new TRadioButton(exercicio, QStringLiteral("RadioButton4"));
  RadioButton4->SetCaption(QStringLiteral("Não"));
  RadioButton4->SetBounds(100, 20, 60, 17);
  RadioButton3->SetChecked(true);
  y += kAlturaOutras;

  Panel4 = new TPanel(this, QStringLiteral("Panel4"));
  Panel4->SetCaption(QStringLiteral("Retificadora"));
  Panel4->SetBounds(0, y, 515, kAlturaRetificadora);
  rotulo(Panel4, QStringLiteral("Tipo GIA Substituta"), 8, 8);
  CB_Tipo_GIA_Substituta = lista(Panel4, QStringLiteral("CB_Tipo_GIA_Substituta"), {QStringLiteral("1 - Normal")}, 140, 6, 110);
  rotulo(Panel4, QStringLiteral("Tipo GIA Substituida"), 260, 8);
  CB_Tipo_GIA_Substituida = lista(Panel4, QStringLiteral("CB_Tipo_GIA_Substituida"),
                                  {QStringLiteral("1 - Normal"), QStringLiteral("3 - Retificadora")}, 390, 6, 110);
  rotulo(Panel4, QStringLiteral("Forma Entr. Substituida"), 8, 36);
  CB_Forma_Entr_Subst = lista(Panel4, QStringLiteral("CB_Forma_Entr_Subst"),
                              {QStringLiteral("1 - Mensal"), QStringLiteral("2 - Anual")}, 140, 34, 110);
  rotulo(Panel4, QStringLiteral("Justif. Código"), 8, 64);
  CB_Justif_Codigo = lista(Panel4, QStringLiteral("CB_Justif_Codigo"),
                           {QStringLiteral("1 - Reativação de Atividade de Contribuínte"),
                            QStringLiteral("2 - Início de Atividade após Início do Período"),
                            QStringLiteral("3 - Mudança na Forma de Entrega")},
                           140, 62, 360);
  TGroupBox* substituida = new TGroupBox(Panel4, QStringLiteral("GroupBox_Substituida"));
  substituida->SetCaption(QStringLiteral("Substituida"));
  substituida->SetBounds(8, 90, 300, 50);
  rotulo(substituida, QStringLiteral("Mês Inicial"), 6, 20);
  cxSEMesISubstituida = giro(substituida, QStringLiteral("cxSEMesISubstituida"), 2, 1, 12, 70, 18);
  rotulo(substituida, QStringLiteral("Mês Final"), 110, 4);
  cxSEMesFSubstituida = giro(substituida, QStringLiteral("cxSEMesFSubstituida"), 2, 1, 12, 140, 18);
  rotulo(substituida, QStringLiteral("Ano"), 210, 4);
  edtAnoSubstituida = giro(substituida, QStringLiteral("edtAnoSubstituida"), 4, 0, 9999, 230, 18);
  edtAnoSubstituida->SetText(QString());
  TGroupBox* mudanca = new TGroupBox(Panel4, QStringLiteral("GroupBox_Mudanca"));
  mudanca->SetCaption(QStringLiteral("Mudança"));
  mudanca->SetBounds(316, 90, 190, 50);
  rotulo(mudanca, QStringLiteral("Mês"), 6, 20);
  cxSEMesMudanca = giro(mudanca, QStringLiteral("cxSEMesMudanca"), 2, 1, 12, 40, 18);
  rotulo(mudanca, QStringLiteral("Ano"), 104, 20);
  cxSEAnoMudanca = giro(mudanca, QStringLiteral("cxSEAnoMudanca"), 4, 0, 9999, 124, 18);
  cxSEAnoMudanca->SetText(QString());
  for (TcxSpinEdit* m : {cxSEMesISubstituida, cxSEMesFSubstituida, cxSEMesMudanca}) m->SetValue(1);
  Panel4->SetVisible(false);

  edtAnoSubstituida->OnExit = [this](TObject* s) { edtAnoSubstituidaExit(s); };
  cxSEAnoMudanca->OnExit = [this](TObject* s) { cxSEAnoMudancaExit(s); };
  edtAnoSubstituida->OnKeyPress = [this](TObject* s, QChar& k) { edtAnoSubstituidaKeyPress(s, k); };
  cxSEAnoMudanca->OnKeyPress = [this](TObject* s, QChar& k) { cxSEAnoMudancaKeyPress(s, k); };
  cxSEMesISubstituida->OnKeyPress = [this](TObject* s, QChar& k) { cxSEMesISubstituidaKeyPress(s, k); };
  cxSEMesFSubstituida->OnKeyPress = [this](TObject* s, QChar& k) { cxSEMesFSubstituidaKeyPress(s, k); };
  cxSEMesMudanca->OnKeyPress = [this](TObject* s, QChar& k) { cxSEMesMudancaKeyPress(s, k); };

  SetClientHeight(kTopo + kAlturaIdentificacao + kAlturaOutras + kAlturaRetificadora);

  Q_Empresa = new TQuery(this);
  Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
  Q_Empresa->DatabaseName = QStringLiteral("Data_Base");
  Q_Empresa->SQL.SetText(korva::sped::FindSql(gia::LeiauteNovaGia0210().SqlFolders, QStringLiteral("Q_Empresa")));
}

QString TF_ExportacaoNovaGIA0210::leUf(bool* achou) {
  Q_Empresa->Close();
  Q_Empresa->ParamByName(QStringLiteral("v_empresa")).SetAsInteger(v_empresa);
  Q_Empresa->Open();
  *achou = !Q_Empresa->Eof();
  return *achou ? VarToStr(Q_Empresa->FieldByName(QStringLiteral("uf"))->Value()).trimmed() : QString();
}

void TF_ExportacaoNovaGIA0210::FormShow(TObject* Sender) {
  TF_Print_Form5::FormShow(Sender);
  alturaTotal_ = ClientHeight() - Panel4->Height();
  const QDateTime agora = Now();
  edtAnoSubstituida->SetValue(agora.date().year());
  cxSEAnoMudanca->SetValue(agora.date().year());
  for (TcxSpinEdit* m : {cxSEMesISubstituida, cxSEMesFSubstituida, cxSEMesMudanca}) m->SetValue(agora.date().month());
  for (TComboBox* c : {CB_Tipo_GIA_Substituta, CB_Tipo_GIA_Substituida, CB_Forma_Entr_Subst, CB_Justif_Codigo})
    c->SetItemIndex(0);
  bool achou = false;
  uf_ = leUf(&achou);
  if (uf_ != u"MS" && uf_ != u"MT") {
    Panel7->SetVisible(false);
    Panel1->SetVisible(false);
    SetClientHeight(ClientHeight() - Panel7->Height() - Panel1->Height());
    return;
  }
  Panel1->SetVisible(true);
  SetClientHeight(alturaTotal_);
  for (TComboBox* c : {ComboBox_tipo, ComboBox_Motivo, ComboBox_Periodicidade, ComboBox_TipoContabilista,
                       CB_Tipo_GIA_Substituta, CB_Tipo_GIA_Substituida, CB_Forma_Entr_Subst, CB_Justif_Codigo})
    c->SetItemIndex(0);
  if (uf_ == u"MS") {
    ComboBox_tipo->SetItems({QStringLiteral("1 - Normal"), QStringLiteral("3 - Retificadora")});
    ComboBox_tipo->SetItemIndex(0);
    Panel6->SetVisible(false);
    Panel1->SetVisible(false);
    SetClientHeight(ClientHeight() - Panel1->Height());
  }
}

void TF_ExportacaoNovaGIA0210::ComboBox_tipoChange(TObject*) {
  const int menos = Panel1->Visible() ? 0 : Panel1->Height();
  if (ComboBox_tipo->Text().startsWith(u'3')) {
    Panel4->SetVisible(true);
    SetClientHeight(alturaTotal_ + Panel4->Height() - menos);
  } else {
    Panel4->SetVisible(false);
    SetClientHeight(alturaTotal_ - menos);
  }
}

void TF_ExportacaoNovaGIA0210::completaAno(TcxSpinEdit* e) {
  const QString t = e->Digitado();
  const QString ano = QString::number(Now().date().year());
  if (t.size() == 2) e->SetText(ano.left(2) + t);
  else if (t.size() == 3) e->SetText(ano.left(1) + t);
}

void TF_ExportacaoNovaGIA0210::edtAnoSubstituidaExit(TObject*) { completaAno(edtAnoSubstituida); }
void TF_ExportacaoNovaGIA0210::cxSEAnoMudancaExit(TObject*) { completaAno(cxSEAnoMudanca); }

void TF_ExportacaoNovaGIA0210::limitaDigitos(TcxSpinEdit* e, QChar& key, int digitos) {
  if (key == QChar(13) || key == QChar(8)) return;
  if (e->Digitado().size() >= digitos && !e->TemSelecao()) key = u' ';
}

void TF_ExportacaoNovaGIA0210::edtAnoSubstituidaKeyPress(TObject*, QChar& k) { limitaDigitos(edtAnoSubstituida, k, 4); }
void TF_ExportacaoNovaGIA0210::cxSEAnoMudancaKeyPress(TObject*, QChar& k) { limitaDigitos(cxSEAnoMudanca, k, 4); }
void TF_ExportacaoNovaGIA0210::cxSEMesISubstituidaKeyPress(TObject*, QChar& k) { limitaDigitos(cxSEMesISubstituida, k, 2); }
void TF_ExportacaoNovaGIA0210::cxSEMesFSubstituidaKeyPress(TObject*, QChar& k) { limitaDigitos(cxSEMesFSubstituida, k, 2); }
void TF_ExportacaoNovaGIA0210::cxSEMesMudancaKeyPress(TObject*, QChar& k) { limitaDigitos(cxSEMesMudanca, k, 2); }

void TF_ExportacaoNovaGIA0210::cxSEMesFSubstituidaPropertiesValidate(TObject*, Variant& DisplayValue,
                                                                      QString& ErrorText, bool& Error) {
  bool ok = false;
  const int mes = VarToStr(DisplayValue).trimmed().toInt(&ok);
  if (!ok || mes < 1 || mes > 12) {
    Error = true;
    ErrorText = gia::msg::MesInvalido;
    MessageDlg(gia::msg::MesInvalido, mtError, mbOK);
  }
}

void TF_ExportacaoNovaGIA0210::B_VisualizaClick(TObject* Sender) {
  arquivo_ = korva::rtl::WrittenFile();
  TF_Print_Form5::B_VisualizaClick(Sender);
  if (cxSEMesISubstituida->Value() > cxSEMesFSubstituida->Value() && uf_ == u"MS") {
    MessageDlg(gia::msg::MesesSubstituida, mtWarning, mbOK);
    if (cxSEMesISubstituida->CanFocus()) cxSEMesISubstituida->SetFocus();
    Abort();
  }
  bool achou = false;
  uf_ = leUf(&achou);
  if (!achou) {
    MessageDlg(gia::msg::EmpresaNaoPermitida(v_empresa), mtWarning, mbOK);
    Abort();
  }
  GeraArquivo(uf_);
}

void TF_ExportacaoNovaGIA0210::GeraArquivo(const QString& uf) {
  if (uf == u"MS") EscreveGiaMs();
  else if (uf == u"MT") EscreveGiaMt();
  else EscreveNovaGia();
}

void TF_ExportacaoNovaGIA0210::EscreveGiaMt() {
  QHash<QString, Variant> v;
  v.insert(QStringLiteral("codigo_empresa"), v_empresa);
  v.insert(QStringLiteral("data_inicial"), v_data_inicial);
  v.insert(QStringLiteral("data_final"), v_data_final);
  v.insert(QStringLiteral("leiaute_0210"), Leiaute0210() ? 1 : 0);
  v.insert(QStringLiteral("tipo"), ComboBox_tipo->Text());
  v.insert(QStringLiteral("motivo"), ComboBox_Motivo->Text());
  v.insert(QStringLiteral("periodicidade"), ComboBox_Periodicidade->Text());
  v.insert(QStringLiteral("tipo_contabilista"), ComboBox_TipoContabilista->Text());
  // The cash and staff boxes as numbers (null when empty).
  auto numero = [](TNumEdit* e) { return e->IsNull() ? Variant() : Variant(e->Value()); };
  v.insert(QStringLiteral("caixa_inicio"), numero(CurrencyEdit_CaixaInicio));
  v.insert(QStringLiteral("caixa_final"), numero(CurrencyEdit_CaixaFinal));
  v.insert(QStringLiteral("funcionarios_inicio"), numero(CurrencyEdit_FuncionariosInicio));
  v.insert(QStringLiteral("funcionarios_final"), numero(CurrencyEdit_FuncionariosFinal));
  v.insert(QStringLiteral("movimentacao_periodo"), RadioButton1->Checked() ? QStringLiteral("S") : QStringLiteral("N"));
  v.insert(QStringLiteral("movimentacao_exercicio"), RadioButton3->Checked() ? QStringLiteral("S") : QStringLiteral("N"));
  try {
    arquivo_ = gia::EscreveGiaMt(gia::LeiauteGiaMt(), v_arquivo, v);
  } catch (const gia::ERecusaGiaMt& e) {
    MessageDlg(e.Message(), mtWarning, mbOK);
    Abort();
  }
  MessageDlg(korva::retornos::msg::Concluido, mtInformation, mbOK);
}

void TF_ExportacaoNovaGIA0210::EscreveNovaGia() {
  const bool l0210 = Leiaute0210();
  ExecucaoRetorno run(l0210 ? gia::LeiauteNovaGia0210() : gia::LeiauteNovaGiaAnterior(),
                      l0210 ? gia::CamposNovaGia0210() : gia::CamposNovaGiaAnterior(), v_arquivo, gia::GanchosNovaGia());
  run.SetCompanyPeriod(v_empresa, v_data_inicial, v_data_final);
  run.SetValue(QStringLiteral("leiaute_0210"), l0210 ? 1 : 0);
  // The period's apuração id only in layout 0210 (its record 31 reads the period row).
  if (l0210) run.SetValue(QStringLiteral("id_apuracao_icms"), v_id_apuracao);
  run.Pulse = [] { ProcessMessages(); };
  v_codigo_subitem.clear();
  run.Executa();
  arquivo_ = run.Written();
}

void TF_ExportacaoNovaGIA0210::EscreveGiaMs() {
  ExecucaoRetorno run(gia::LeiauteGiaMs(), gia::CamposGiaMs(), v_arquivo, gia::GanchosGiaMs());
  run.SetCompanyPeriod(v_empresa, v_data_inicial, v_data_final);
  run.SetValue(QStringLiteral("leiaute_0210"), Leiaute0210() ? 1 : 0);
  // The inputs by the names the queries give them; lists as their chosen item's text, boxes as shown.
  const QString tipo = ComboBox_tipo->Text();
  run.SetValue(QStringLiteral("tipo"), tipo);
  run.SetValue(QStringLiteral("TipoGia_Codigo"), tipo);
  run.SetValue(QStringLiteral("TipoEntrega"), CB_Forma_Entr_Subst->Text());
  run.SetValue(QStringLiteral("Gia_FormaEntrSubstituida"), CB_Forma_Entr_Subst->Text());
  run.SetValue(QStringLiteral("Gia_TipoGiaSubstituta"), CB_Tipo_GIA_Substituta->Text());
  run.SetValue(QStringLiteral("Gia_TipoGiaSubstituida"), CB_Tipo_GIA_Substituida->Text());
  run.SetValue(QStringLiteral("Justif_Codigo"), CB_Justif_Codigo->Text());
  run.SetValue(QStringLiteral("Gia_AnoSubstituida"), edtAnoSubstituida->Text());
  run.SetValue(QStringLiteral("Gia_MesISubstituida"), cxSEMesISubstituida->Text());
  run.SetValue(QStringLiteral("Gia_MesFSubstituida"), cxSEMesFSubstituida->Text());
  run.SetValue(QStringLiteral("Gia_AnoMudanca"), cxSEAnoMudanca->Text());
  run.SetValue(QStringLiteral("Gia_MesMudanca"), cxSEMesMudanca->Text());
  run.Pulse = [] { ProcessMessages(); };
  run.Executa();
  arquivo_ = run.Written();
}

TF_ExportacaoNovaGIA::TF_ExportacaoNovaGIA(QObject* AOwner)
    : TF_ExportacaoNovaGIA0210(AOwner, QStringLiteral("F_ExportacaoNovaGIA")) {}

