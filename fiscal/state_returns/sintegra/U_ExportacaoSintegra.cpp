#include "fiscal/state_returns/sintegra/U_ExportacaoSintegra.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>

#include "platform/db/Query.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/Services.h"
#include "platform/vcl/StdCtrls.h"

QPointer<TF_ExportacaoSintegra> F_ExportacaoSintegra;

namespace korva::retornos::sintegra {

const QList<Movimento>& Movimentos() {
  static const QList<Movimento> m = {
      {"Entrada", "N", "S", "Entrada"}, {"Saída", "S", "N", "Saida"}, {"Ambos", "S", "S", "Ambos"}};
  return m;
}

korva::rtl::WrittenFile ExecutaSintegra(const TPedidoRetorno& p) {
  TF_ExportacaoSintegra* janela = Create<TF_ExportacaoSintegra>(p.Dono);
  struct Libera {
    TF_ExportacaoSintegra* j;
    ~Libera() { j->Release(); }
  } libera{janela};
  F_ExportacaoSintegra = janela;
  janela->v_empresa = p.CodigoEmpresa;
  janela->v_data_inicial = p.DataInicial;
  janela->v_data_final = p.DataFinal;
  janela->v_arquivo = p.CaminhoArquivo.trimmed();
  janela->v_uf_empresa = p.Uf.trimmed();
  janela->ShowModal();
  return janela->ArquivoGravado();
}

}  // namespace korva::retornos::sintegra

using namespace korva::retornos;
using namespace korva::retornos::sintegra;

namespace {

const QStringList kCodigosOperacao = {
    QStringLiteral("1 - Interestaduais - Somente Operações Sujeitas ao Regime de Substituição Tributária."),
    QStringLiteral("2 - Interestaduais - Operações com ou sem Substituição Tributária."),
    QStringLiteral("3 - Totalidade das Operações do Informante")};

}  // namespace

TF_ExportacaoSintegra::TF_ExportacaoSintegra(QObject* AOwner) : TF_Print_Form5(AOwner, QStringLiteral("F_ExportacaoSintegra")) {
  SetCaption(QStringLiteral("Sintegra"));
  resize(560, 400);
  B_Visualiza->SetCaption(QStringLiteral("&Gerar Arquivo"));
  B_Visualiza->SetHint(QStringLiteral("Gera o arquivo"));
  B_Imprime->SetCaption(QString());
  B_Imprime->SetVisible(false);

  Label1 = new TLabel(this, QStringLiteral("Label1"));
  Label1->SetCaption(QStringLiteral("UF"));
  Label1->SetBounds(8, 48, 30, 17);
  Edit1 = new TEdit(this, QStringLiteral("Edit1"));
  Edit1->SetCharCase(ecUpperCase);
  Edit1->SetBounds(40, 46, 40, 21);
  CheckBox1 = new TCheckBox(this, QStringLiteral("CheckBox1"));
  CheckBox1->SetCaption(QStringLiteral("Tipo 54, 75"));
  CheckBox1->SetBounds(100, 48, 100, 17);
  CheckBox2 = new TCheckBox(this, QStringLiteral("CheckBox2"));
  CheckBox2->SetCaption(QStringLiteral("Tipo 74"));
  CheckBox2->SetBounds(210, 48, 80, 17);
  Label7 = new TLabel(this, QStringLiteral("Label7"));
  Label7->SetCaption(QStringLiteral("Data Base"));
  Label7->SetBounds(300, 48, 70, 17);
  Edit_Data_Base = new TDateEdit(this, QStringLiteral("Edit_Data_Base"));
  Edit_Data_Base->SetBounds(370, 46, 110, 21);
  Label7->SetVisible(false);
  Edit_Data_Base->SetVisible(false);
  CheckBox3 = new TCheckBox(this, QStringLiteral("CheckBox3"));
  CheckBox3->SetCaption(QStringLiteral("Tipo 88 GRF"));
  CheckBox3->SetBounds(100, 72, 120, 17);
  rdgCodigoOperacao = new TRadioGroup(this, QStringLiteral("rdgCodigoOperacao"));
  rdgCodigoOperacao->SetCaption(QStringLiteral("Código Operação"));
  rdgCodigoOperacao->SetItems(kCodigosOperacao);
  rdgCodigoOperacao->SetItemIndex(2);
  rdgCodigoOperacao->SetBounds(8, 96, 540, 90);
  Label2 = new TLabel(this, QStringLiteral("Label2"));
  Label2->SetCaption(QStringLiteral("Finalidade"));
  Label2->SetBounds(8, 196, 70, 17);
  ComboBox1 = new TComboBox(this, QStringLiteral("ComboBox1"));
  ComboBox1->SetStyle(csDropDownList);
  ComboBox1->SetItems({QStringLiteral("1 - Normal"), QStringLiteral("2 - Retificação")});
  ComboBox1->SetItemIndex(0);
  ComboBox1->SetBounds(80, 194, 160, 21);
  tpArquivo = new TRadioGroup(this, QStringLiteral("tpArquivo"));
  tpArquivo->SetCaption(QStringLiteral("Gerar Arquivos"));
  QStringList opcoes;
  for (const Movimento& m : Movimentos()) opcoes << QString::fromUtf8(m.Opcao);
  tpArquivo->SetItems(opcoes);
  tpArquivo->SetColumns(3);
  tpArquivo->SetItemIndex(2);
  tpArquivo->SetBounds(8, 224, 540, 44);
  // Each choice by name ("tpArquivoEntrada" ...), as a batch script clicks it.
  const QList<QRadioButton*> escolhas = tpArquivo->findChildren<QRadioButton*>();
  for (int i = 0; i < int(escolhas.size()) && i < int(Movimentos().size()); ++i)
    escolhas[i]->setObjectName(QStringLiteral("tpArquivo") + QString::fromLatin1(Movimentos()[i].Nome));
  b_Inconsistencia = new TSpeedButton(this, QStringLiteral("b_Inconsistencia"));
  b_Inconsistencia->SetCaption(QStringLiteral("&Inconsistência"));
  b_Inconsistencia->SetBounds(8, 280, 120, 25);
  b_Inconsistencia->SetVisible(false);

  B_Visualiza->OnClick = [this](TObject* s) { B_VisualizaClick(s); };
  CheckBox2->OnClick = [this](TObject* s) { CheckBox2Click(s); };
  CheckBox3->OnClick = [this](TObject* s) { CheckBox3Click(s); };
  b_Inconsistencia->OnClick = [this](TObject* s) { b_InconsistenciaClick(s); };
}

void TF_ExportacaoSintegra::FormCreate(TObject* Sender) {
  TF_Print_Form5::FormCreate(Sender);
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.Add(QStringLiteral(" SELECT N.* "));
  q.SQL.Add(QStringLiteral(" FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA N "));
  q.SQL.Add(QStringLiteral(" WHERE N.REGISTRO_88_GRF=1 "));
  q.Open();
  const bool grf = !q.Eof();
  q.Close();
  if (!grf) CheckBox3->SetChecked(false);
  CheckBox3->SetVisible(grf);
}

void TF_ExportacaoSintegra::FormShow(TObject* Sender) {
  TF_Print_Form5::FormShow(Sender);
  ComboBox1->SetItemIndex(0);
  b_Inconsistencia->SetVisible(false);
  CheckBox2->SetChecked(false);
}

void TF_ExportacaoSintegra::CheckBox2Click(TObject*) {
  Label7->SetVisible(CheckBox2->Checked());
  Edit_Data_Base->SetVisible(CheckBox2->Checked());
}

void TF_ExportacaoSintegra::CheckBox3Click(TObject*) {
  const bool grf = CheckBox3->Checked();
  if (grf) {
    CheckBox2->SetChecked(false);
    CheckBox1->SetChecked(true);
  }
  CheckBox2->SetEnabled(!grf);
  CheckBox1->SetEnabled(!grf);
  tpArquivo->SetItemIndex(0);
  tpArquivo->SetEnabled(!grf);
}

Parametros TF_ExportacaoSintegra::Escolhas() const {
  Parametros p;
  p.CodigoEmpresa = v_empresa;
  p.DataInicial = v_data_inicial;
  p.DataFinal = v_data_final;
  p.Uf = Edit1->Text().trimmed().toUpper();
  p.Tipo54e75 = CheckBox1->Checked();
  p.Tipo74 = CheckBox2->Checked();
  p.DataBase = Edit_Data_Base->Date();
  p.Grf = CheckBox3->Checked();
  p.Natureza = rdgCodigoOperacao->ItemIndex() + 1;
  p.Finalidade = ComboBox1->ItemIndex() == 0 ? 1 : 2;
  const Movimento& m = Movimentos().value(tpArquivo->ItemIndex(), Movimentos().last());
  p.Saida = QString::fromLatin1(m.Saida);
  p.Entrada = QString::fromLatin1(m.Entrada);
  p.UfEmpresa = v_uf_empresa;
  return p;
}

void TF_ExportacaoSintegra::B_VisualizaClick(TObject* Sender) {
  TF_Print_Form5::B_VisualizaClick(Sender);
  arquivo_ = korva::rtl::WrittenFile();
  ExecucaoSintegra run(v_arquivo);
  run.Define(Escolhas());
  run.Pulse = [] { ProcessMessages(); };
  run.Executa();
  arquivo_ = run.Written();
  if (run.TemInconsistencia()) b_Inconsistencia->SetVisible(true);
}

void TF_ExportacaoSintegra::b_InconsistenciaClick(TObject*) {
  DiretorioSalvo = QFileInfo(v_arquivo).absolutePath();
  const QDir pasta(DiretorioSalvo);
  const QList<std::pair<QString, QString>> laterais = {
      {arquivo::Inconsistencia54, QStringLiteral("Arquivo de Inconsistência do Registro54 não encontrado!")},
      {arquivo::Inconsistencia71, QStringLiteral("Arquivo de Inconsistência do Registro71 não encontrado!")}};
  for (const auto& [nome, falta] : laterais) {
    const QString caminho = pasta.filePath(nome);
    if (QFile::exists(caminho)) OpenDocument(caminho);
    else MessageDlg(falta, mtInformation, mbOK);
  }
}
