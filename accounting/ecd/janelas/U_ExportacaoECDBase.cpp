#include "accounting/ecd/janelas/U_ExportacaoECDBase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <memory>
#include <vector>

#include "accounting/ecd/EcdGeracao.h"
#include "accounting/ecd/janelas/U_Mensagem.h"
#include "frame/Biblioteca.h"
#include "frame/bases/C_PesquisaGlobal5.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

namespace {

const QString kBase = QStringLiteral("Data_Base");
const TColor clInactiveBorder(244, 247, 252);
const TColor clMenu(240, 240, 240);
constexpr qint64 kPulsoMs = 100;

QString sql(const QString& nome) {
  QFile f(QStringLiteral(":/ecd/janelas/") + nome + QStringLiteral(".sql"));
  if (!f.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("Consulta %1 não encontrada nas janelas do arquivo ECD.").arg(nome));
  return QString::fromUtf8(f.readAll());
}

std::unique_ptr<TQuery> consulta(const QString& nome) {
  auto q = std::make_unique<TQuery>();
  q->DatabaseName = kBase;
  q->SQL.SetText(sql(nome));
  return q;
}

// ---- Layout tables -------------------------------------------------------------------------------

enum Tipo { PRotulo, Lookup, Memo, BotaoPesquisa, Data, Edicao, Lista, Radio, PGrupo, MemoOculto };

// One control of a control set, in tab order. Positions are in the client area.
struct Peca {
  Tipo tipo;
  const char* nome;
  int x, y, w, h;          // a label with w -1 ends at x
  const char* texto = "";  // a label's caption, a group's title
};


// 3.00 to 9.00: company, branches, period and order.
const Peca k3090[] = {
    {PRotulo, "Label1", 171, 51, -1, 0, "Empresa"},
    {Lookup, "DBLookupComboBox1", 177, 48, 351, 21},
    {PRotulo, "Label2", 171, 77, -1, 0, "Filial"},
    {Memo, "MemoFilial", 177, 74, 73, 59},
    {BotaoPesquisa, "b_filial", 255, 76, 23, 22},
    {PRotulo, "Label3", 171, 140, -1, 0, "Período"},
    {Data, "cxDateEdit1", 177, 137, 96, 21},
    {PRotulo, "Label6", 278, 140, 0, 0, " a "},
    {Data, "cxDateEdit2", 295, 137, 96, 21},
    {PRotulo, "Label7", 171, 165, -1, 0, "Ordem"},
    {Edicao, "Edit2", 177, 162, 119, 21},
};

// 5.00 to 9.00, after k3090.
const Peca k5090[] = {
    {PRotulo, "Label10", 171, 191, -1, 0, "Indicador Tipo ECD"},
    {Lista, "CB_IndicadorTipoECD", 177, 188, 418, 21},
    {PRotulo, "Label11", 171, 217, -1, 0, "Código SCP"},
    {Edicao, "EdCodigoSCP", 177, 214, 121, 21},
    {Radio, "rdgFinalidade", 177, 243, 161, 63, "Finalidade da Escrituração"},
    {PRotulo, "lblHashSubstituida", 345, 268, 0, 0, "Hash da Escrituração Substituída"},
    {PRotulo, "Label4", 345, 268, 0, 0, "Hash da Escrituração Substituída"},
    {Edicao, "edtHash", 345, 284, 152, 21},
    {PGrupo, "GroupBox1", 177, 314, 465, 133, "Natureza do Livro"},
    {PRotulo, "Label8", 171, 459, -1, 0, "Salvar em"},
    {Edicao, "EditCaminho", 177, 456, 257, 21},
    {BotaoPesquisa, "SpeedButton2", 437, 455, 23, 22},
    {MemoOculto, "Memo1", 628, 449, 68, 44},
};

// 3.00 and 4.00, after k3090.
const Peca k3040[] = {
    {PRotulo, "Label5", 171, 191, -1, 0, "Instituição Responsável Cadastro"},
    {Lista, "ComboBox2", 177, 188, 239, 21},
    {PRotulo, "Label9", 171, 216, -1, 0, "Indicador Descentralização"},
    {Radio, "cxRadioGroup2", 177, 209, 330, 26},
    {PRotulo, "Label10", 171, 239, -1, 0, "Indicador Tipo ECD"},
    {Lista, "CB_IndicadorTipoECD", 177, 236, 418, 21},
    {PRotulo, "Label11", 171, 265, -1, 0, "Código SCP"},
    {Edicao, "EdCodigoSCP", 177, 262, 121, 21},
    {Radio, "rdgFinalidade", 177, 296, 207, 76, "Finalidade da Escrituração"},
    {PRotulo, "lblHash", 397, 335, 0, 0, "Hash da Escrituração Substituída"},
    {Edicao, "edtHash", 397, 351, 244, 21},
    {PGrupo, "GroupBox1", 177, 378, 465, 133, "Natureza do Livro"},
    {PRotulo, "Label8", 171, 523, -1, 0, "Salvar em"},
    {Edicao, "EditCaminho", 177, 520, 257, 21},
    {BotaoPesquisa, "SpeedButton2", 437, 519, 23, 22},
};

// 1.00.
const Peca k100[] = {
    {PRotulo, "Label1", 171, 58, -1, 0, "Empresa"},
    {Lookup, "DBLookupComboBox1", 177, 55, 351, 21},
    {PRotulo, "Label2", 171, 83, -1, 0, "Filial"},
    {Memo, "MemoFilial", 177, 80, 73, 59},
    {BotaoPesquisa, "b_filial", 255, 82, 23, 22},
    {PRotulo, "Label3", 171, 146, -1, 0, "Período"},
    {Data, "cxDateEdit1", 177, 143, 96, 21},
    {PRotulo, "Label6", 278, 146, 0, 0, " a "},
    {Data, "cxDateEdit2", 295, 143, 96, 21},
    {PRotulo, "Label7", 171, 171, -1, 0, "Ordem"},
    {Edicao, "Edit2", 177, 168, 119, 21},
    {PRotulo, "Label5", 171, 198, -1, 0, "Instituição Responsável Cadastro"},
    {Lista, "ComboBox2", 177, 195, 239, 21},
    {PRotulo, "Label9", 171, 222, -1, 0, "Indicador Descentralização"},
    {Radio, "cxRadioGroup2", 177, 220, 330, 28},
    {PGrupo, "GroupBox1", 173, 256, 465, 151, "Natureza do Livro"},
    {PRotulo, "Label8", 171, 417, -1, 0, "Salvar em"},
    {Edicao, "EditCaminho", 177, 414, 257, 21},
    {BotaoPesquisa, "SpeedButton2", 437, 413, 23, 22},
};

const char* const kNaturezas[12] = {"Diário Geral",
                                    "Razão",
                                    "Diário Auxiliar de Bancos",
                                    "Diário Auxiliar de Clientes",
                                    "Diário Auxiliar de Fornecedores",
                                    "Registro de Entradas",
                                    "Registro de Saídas",
                                    "Registro de Apuração de ICMS",
                                    "Registro de Duplicatas",
                                    "Registro de Inventário",
                                    "Diário com Escrituração Resumida",
                                    "Livro Balancete Diário"};

const QStringList kTiposEcd = {QStringLiteral("0 - ECD de empresa não participante de SCP como sócio ostensivo."),
                               QStringLiteral("1 - ECD de empresa participante de SCP como sócio ostensivo."),
                               QStringLiteral("2 - ECD da SCP")};
const QStringList kInstituicoes = {QStringLiteral("01 - Banco Central "),
                                   QStringLiteral("02 - Superintendência de Seguros Privados - Susep"),
                                   QStringLiteral("03 - Comissão de Valores Mobiliários - CVM"),
                                   QStringLiteral("04 -Agência Nacional de Transportes Terrestres - ANTT")};
const QStringList kFinalidades90 = {QStringLiteral("0 - Original"), QStringLiteral("1 - Substituta")};
const QStringList kFinalidades40 = {QStringLiteral("0 - Original"), QStringLiteral("1 - Substituta com NIRE"),
                                    QStringLiteral("2 - Substituta sem NIRE"),
                                    QStringLiteral("3 - Substituta com troca de NIRE")};

int versao(const QString& layout) { return layout.left(1).toInt(); }

} // namespace

TF_ExportacaoECDBase::TF_ExportacaoECDBase(QObject* owner, const QString& name, const QString& caption,
                                           const QString& layout, int alturaCliente, int larguraCliente)
    : TF_Print_Form5(owner, name), layout_(layout) {
  const int v = versao(layout);
  conjunto_ = v == 1 ? Conjunto::V100 : v <= 4 ? Conjunto::V3040 : Conjunto::V5090;
  SetCaption(caption);
  B_Visualiza->SetCaption(QStringLiteral("&Gerar Arquivo"));
  B_Visualiza->SetHint(QStringLiteral("Gerar arquivo"));
  B_Visualiza->SetWidth(89);
  B_Imprime->SetVisible(false);
  B_Exportar->SetVisible(false);
  B_Envia->SetVisible(false);
  resize(larguraCliente, alturaCliente);

  Q_Empresa = new TQuery(this);
  Q_Empresa->SetName(QStringLiteral("Q_Empresa"));
  Q_Empresa->DatabaseName = kBase;
  Q_Empresa->SQL.SetText(sql(QStringLiteral("Q_Empresa")));
  DSEmpresa = new TDataSource(this);
  DSEmpresa->setObjectName(QStringLiteral("DSEmpresa"));
  DSEmpresa->DataSet = Q_Empresa;
  Q_filial = new TQuery(this);
  Q_filial->SetName(QStringLiteral("Q_filial"));
  Q_filial->DatabaseName = kBase;
  Q_filial->SQL.SetText(sql(QStringLiteral("Q_filial")));
  DsFilial = new TDataSource(this);
  DsFilial->setObjectName(QStringLiteral("DsFilial"));
  DsFilial->DataSet = Q_filial;

  MontaControles();

  OnDestroy = [this](TObject* s) { FormDestroy(s); };
  DBLookupComboBox1->OnCloseUp = [this](TObject* s) { DBLookupComboBox1CloseUp(s); };
  DBLookupComboBox1->OnExit = [this](TObject* s) { DBLookupComboBox1CloseUp(s); };
  DBLookupComboBox1->OnKeyUp = [this](TObject* s, Word& k, TShiftState sh) { DBLookupComboBox1KeyUp(s, k, sh); };
  CheckBox11->OnClick = [this](TObject* s) { CheckBox11Click(s); };
  CheckBox12->OnClick = [this](TObject* s) { CheckBox12Click(s); };
  b_filial->OnClick = [this](TObject* s) { b_filialClick(s); };
  MemoFilial->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { MemoFilialKeyDown(s, k, sh); };
  SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
  if (rdgFinalidade) rdgFinalidade->OnClick = [this](TObject* s) { rdgFinalidadeClick(s); };
  // The type list closes up on the user's choice.
  if (CB_IndicadorTipoECD) CB_IndicadorTipoECD->OnChange = [this](TObject* s) { CB_IndicadorTipoECDCloseUp(s); };
}

TF_ExportacaoECDBase::~TF_ExportacaoECDBase() = default;

void TF_ExportacaoECDBase::MontaControles() {
  std::vector<Peca> pecas;
  if (conjunto_ == Conjunto::V100) {
    pecas.assign(std::begin(k100), std::end(k100));
  } else {
    pecas.assign(std::begin(k3090), std::end(k3090));
    if (conjunto_ == Conjunto::V3040) pecas.insert(pecas.end(), std::begin(k3040), std::end(k3040));
    else pecas.insert(pecas.end(), std::begin(k5090), std::end(k5090));
  }

  for (const Peca* p = pecas.data(); p != pecas.data() + pecas.size(); ++p) {
    const QString nome = QString::fromUtf8(p->nome);
    const QString texto = QString::fromUtf8(p->texto);
    TControl* c = nullptr;
    switch (p->tipo) {
    case PRotulo: {
      auto* l = new TLabel(this, nome);
      l->SetCaption(texto);
      if (p->w < 0 && l->width() > p->x) {
        // Too long for the margin: wrapped over two lines, still ending at x.
        l->SetAutoSize(false);
        l->SetWordWrap(true);
        l->SetAlignment(taRightJustify);
        l->SetBounds(4, p->y - 8, p->x - 4, 30);
      } else {
        l->move(p->w < 0 ? p->x - l->width() : p->x, p->y);
      }
      if (nome == QLatin1String("Label1")) Label1 = l;
      else if (nome == QLatin1String("Label2")) Label2 = l;
      else if (nome == QLatin1String("Label3")) Label3 = l;
      else if (nome == QLatin1String("Label4")) Label4 = l;
      else if (nome == QLatin1String("Label5")) Label5 = l;
      else if (nome == QLatin1String("Label6")) Label6 = l;
      else if (nome == QLatin1String("Label7")) Label7 = l;
      else if (nome == QLatin1String("Label8")) Label8 = l;
      else if (nome == QLatin1String("Label9")) Label9 = l;
      else if (nome == QLatin1String("Label10")) Label10 = l;
      else if (nome == QLatin1String("Label11")) Label11 = l;
      else if (nome == QLatin1String("lblHash")) lblHash = l;
      else if (nome == QLatin1String("lblHashSubstituida")) lblHashSubstituida = l;
      continue;
    }
    case Lookup:
      DBLookupComboBox1 = new TDBLookupComboBox(this, nome);
      DBLookupComboBox1->SetListSource(DSEmpresa);
      DBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
      DBLookupComboBox1->SetListField(QStringLiteral("EMPRESA"));
      c = DBLookupComboBox1;
      break;
    case Memo:
      MemoFilial = new TMemo(this, nome);
      MemoFilial->SetScrollBars(ssVertical);
      MemoFilial->SetColor(clWindow);
      c = MemoFilial;
      break;
    case MemoOculto:
      Memo1 = new TMemo(this, nome);
      Memo1->SetText(QStringLiteral("Memo1"));
      Memo1->SetVisible(false);
      c = Memo1;
      break;
    case BotaoPesquisa: {
      auto* b = new TSpeedButton(this, nome);
      if (nome == QLatin1String("b_filial")) {
        b_filial = b;
        b->SetHint(QStringLiteral("Pesquisar filial (F3)"));
      } else {
        SpeedButton2 = b;
        b->SetHint(QStringLiteral("Selecionar a pasta"));
      }
      b->SetCaption(QStringLiteral("..."));
      c = b;
      break;
    }
    case Data:
      (nome == QLatin1String("cxDateEdit1") ? cxDateEdit1 : cxDateEdit2) = new TDateEdit(this, nome);
      c = nome == QLatin1String("cxDateEdit1") ? cxDateEdit1 : cxDateEdit2;
      break;
    case Edicao: {
      auto* e = new TEdit(this, nome);
      if (nome == QLatin1String("Edit2")) Edit2 = e;
      else if (nome == QLatin1String("EdCodigoSCP")) EdCodigoSCP = e;
      else if (nome == QLatin1String("EditCaminho")) EditCaminho = e;
      else if (nome == QLatin1String("edtHash")) edtHash = e;
      c = e;
      break;
    }
    case Lista: {
      auto* cb = new TComboBox(this, nome);
      cb->SetStyle(csDropDownList);
      if (nome == QLatin1String("ComboBox2")) {
        ComboBox2 = cb;
        cb->SetItems(kInstituicoes);
      } else {
        CB_IndicadorTipoECD = cb;
        cb->SetItems(kTiposEcd);
        cb->SetItemIndex(0);
      }
      c = cb;
      break;
    }
    case Radio: {
      auto* r = new TRadioGroup(this, nome);
      r->SetCaption(texto);
      if (nome == QLatin1String("rdgFinalidade")) {
        rdgFinalidade = r;
        r->SetItems(conjunto_ == Conjunto::V5090 ? kFinalidades90 : kFinalidades40);
      } else {
        cxRadioGroup2 = r;
        r->SetColumns(2);
        r->SetItems({QStringLiteral("Escrituração da Matriz"), QStringLiteral("Escrituração da Filial")});
      }
      r->SetItemIndex(0);
      c = r;
      break;
    }
    case PGrupo: {
      GroupBox1 = new TGroupBox(this, nome);
      GroupBox1->SetCaption(texto);
      TCheckBox** caixas[12] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4,  &CheckBox5,  &CheckBox6,
                                &CheckBox7, &CheckBox8, &CheckBox9, &CheckBox10, &CheckBox11, &CheckBox12};
      const int linha = (p->h - 24) / 6;
      for (int n = 0; n < 12; ++n) {
        auto* cx = new TCheckBox(GroupBox1, QStringLiteral("CheckBox%1").arg(n + 1));
        cx->SetCaption(QString::fromUtf8(kNaturezas[n]));
        cx->SetBounds(12 + (n / 6) * 226, 18 + (n % 6) * linha, 220, 19);
        *caixas[n] = cx;
      }
      c = GroupBox1;
      break;
    }
    }
    c->SetBounds(p->x, p->y, p->w, p->h);
  }
  if (edtHash) {
    // 5.00 to 9.00 keep the hash out of sight; 3.00 and 4.00 show it, enabled by the purpose.
    const bool oculto = conjunto_ == Conjunto::V5090;
    edtHash->SetVisible(!oculto);
    if (lblHashSubstituida) lblHashSubstituida->SetVisible(!oculto);
    if (Label4) Label4->SetVisible(false);
    edtHash->SetEnabled(false);
  }
}

TCheckBox* TF_ExportacaoECDBase::Caixa(int n) const {
  TCheckBox* const caixas[12] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4,  CheckBox5,  CheckBox6,
                                 CheckBox7, CheckBox8, CheckBox9, CheckBox10, CheckBox11, CheckBox12};
  return n >= 1 && n <= 12 ? caixas[n - 1] : nullptr;
}

bool TF_ExportacaoECDBase::Ledger() const { return chamada_.has_value(); }

// ---- Creation, showing, destruction --------------------------------------------------------------

void TF_ExportacaoECDBase::FormCreate(TObject* Sender) {
  TF_Print_Form5::FormCreate(Sender);
  Q_Empresa->Open();
  AbreFiliais();
  if (conjunto_ == Conjunto::V5090)
    vIdApuracaoContabil = 0;
  else
    ComboBox2->SetItemIndex(0);
}

void TF_ExportacaoECDBase::AbreFiliais() {
  Q_filial->Close();
  Q_filial->ParamByName(QStringLiteral("codigo_empresa"))
      .SetAsFloat(Q_Empresa->Active() && !Q_Empresa->IsEmpty()
                      ? Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                      : 0.0);
  Q_filial->Open();
}

void TF_ExportacaoECDBase::FormShow(TObject* Sender) {
  TF_Print_Form5::FormShow(Sender);
  const int v = versao(layout_);
  const bool ledger = Ledger();
  if (v >= 4) {
    empresa = 0;
    if (ledger) {
      if (chamada_->Empresa) {
        DBLookupComboBox1->SetKeyValue(*chamada_->Empresa);
        DBLookupComboBox1CloseUp(DBLookupComboBox1);
      }
      // The file's block 0 describes the period's company.
      if (v >= 5) DBLookupComboBox1->SetEnabled(false);
    } else {
      auto q = consulta(QStringLiteral("Q_EmpresaMatrizAtual"));
      q->ParamByName(QStringLiteral("empresa_atual")).SetValue(EmpresaAtual());
      q->Open();
      if (!q->Eof()) {
        DBLookupComboBox1->SetKeyValue(q->FieldByName(QStringLiteral("codigo_empresa"))->Value());
        DBLookupComboBox1CloseUp(DBLookupComboBox1);
      }
    }
  } else if (!ledger) {
    DBLookupComboBox1->SetKeyValue(EmpresaAtual());
  }
  if (CB_IndicadorTipoECD && (v <= 4 || !ledger)) {
    CB_IndicadorTipoECD->SetItemIndex(0);
    EdCodigoSCP->SetEnabled(false);
    EdCodigoSCP->SetColor(clMenu);
  }
  if (!ledger) {
    QObject* dono = v >= 6 ? static_cast<QObject*>(Application) : this;
    F_Mensagem = new TF_Mensagem(dono);
  }
}

void TF_ExportacaoECDBase::FormDestroy(TObject*) {
  if (!Ledger() && F_Mensagem) F_Mensagem->Release();
}

// ---- Company, natures and branches ---------------------------------------------------------------

void TF_ExportacaoECDBase::AplicaNatureza() {
  if (!Q_Empresa->Active() || Q_Empresa->IsEmpty()) return;
  const QString forma = Q_Empresa->FieldByName(QStringLiteral("FORMA_ESCRITURACAO_SPED"))->AsString();
  auto grupo = [this](int de, int ate, bool limpa, bool habilita) {
    for (int n = de; n <= ate; ++n) {
      if (limpa) Caixa(n)->SetChecked(false);
      Caixa(n)->SetEnabled(habilita);
    }
  };
  if (forma == QLatin1String("G")) {
    grupo(1, 12, true, false);
  } else if (forma == QLatin1String("R") || forma == QLatin1String("B")) {
    grupo(11, 12, true, false);
    grupo(1, 10, false, true);
  } else if (forma == QLatin1String("A") || forma == QLatin1String("Z")) {
    grupo(1, 10, true, false);
    grupo(11, 12, false, true);
  }
}

void TF_ExportacaoECDBase::DBLookupComboBox1CloseUp(TObject*) {
  AbreFiliais();
  AplicaNatureza();
  if (!Q_Empresa->Active() || Q_Empresa->IsEmpty()) return;
  const double codigo = Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
  if (codigo == empresa) return;
  AbreFiliais();
  auto coligada = consulta(QStringLiteral("Q_Coligada"));
  coligada->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(codigo);
  coligada->Open();
  const bool ehColigada = !coligada->Eof();

  QStringList linhas;
  for (Q_filial->First(); !Q_filial->Eof(); Q_filial->Next()) {
    const QString filial = Q_filial->FieldByName(QStringLiteral("CODIGO_FILIAL"))->AsString();
    if (!ehColigada || filial.trimmed().toDouble() > 0) linhas << filial;
  }
  Q_filial->First();
  MemoFilial->SetLines(linhas);
  MemoFilial->SetEnabled(!ehColigada);
  MemoFilial->SetColor(ehColigada ? clInactiveBorder : clWindow);
  b_filial->SetEnabled(!ehColigada);
  empresa = codigo;
}

void TF_ExportacaoECDBase::DBLookupComboBox1KeyUp(TObject*, Word&, TShiftState) { AplicaNatureza(); }

void TF_ExportacaoECDBase::CheckBox11Click(TObject*) {
  if (CheckBox11->Checked()) CheckBox12->SetChecked(false);
}

void TF_ExportacaoECDBase::CheckBox12Click(TObject*) {
  if (CheckBox12->Checked()) CheckBox11->SetChecked(false);
}

void TF_ExportacaoECDBase::b_filialClick(TObject*) {
  if (MemoFilial->CanFocus()) MemoFilial->SetFocus();
  const double codigo = Q_Empresa->Active() && !Q_Empresa->IsEmpty()
                            ? Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                            : 0.0;
  if (!F_PesquisaGlobal5) CriaPesquisaGlobal5(Application);
  // The company goes in as a bound value, also through the dialog's own searches and orderings.
  TQuery* q = F_PesquisaGlobal5->Query;
  const TDataSetNotifyEvent antes = q->BeforeOpen;
  q->BeforeOpen = [q, codigo, antes](TDataSet* d) {
    if (antes) antes(d);
    q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(codigo);
  };
  Variant escolhido;
  try {
    escolhido = F_PesquisaGlobal5->Open(sql(QStringLiteral("Q_PesquisaFilial")), 1, 2, 2, pgWordSearch, QString());
  } catch (...) {
    q->BeforeOpen = antes;
    throw;
  }
  q->BeforeOpen = antes;
  if (!VarIsNull(escolhido)) MemoFilial->AddLine(VarToStr(escolhido));
}

void TF_ExportacaoECDBase::MemoFilialKeyDown(TObject* Sender, Word& Key, TShiftState) {
  if (Key == VK_F3) b_filialClick(Sender);
}

void TF_ExportacaoECDBase::SpeedButton2Click(TObject*) {
  QString pasta;
  if (SelectDirectory(QString(), QDir::rootPath(), pasta)) EditCaminho->SetText(pasta);
}

void TF_ExportacaoECDBase::rdgFinalidadeClick(TObject*) {
  edtHash->Clear();
  edtHash->SetEnabled(rdgFinalidade->ItemIndex() > 0);
}

void TF_ExportacaoECDBase::CB_IndicadorTipoECDCloseUp(TObject*) {
  if (CB_IndicadorTipoECD->ItemIndex() != 0) {
    EdCodigoSCP->SetEnabled(true);
    EdCodigoSCP->SetColor(clWindow);
  } else {
    EdCodigoSCP->Clear();
    EdCodigoSCP->SetEnabled(false);
    EdCodigoSCP->SetColor(clMenu);
  }
}

// ---- Wait window ---------------------------------------------------------------------------------

void TF_ExportacaoECDBase::mostraMensagem(bool ativa, const QString& tipoArquivo) {
  if (!F_Mensagem) return;
  if (ativa) {
    QString texto = QStringLiteral("Gerando arquivo ") + tipoArquivo;
    if (conjunto_ == Conjunto::V100) texto += QStringLiteral("...");
    F_Mensagem->lblMensagem2->SetCaption(texto);
    F_Mensagem->Show();
    ProcessMessages();
  } else if (F_Mensagem->isVisible()) {
    F_Mensagem->Hide();
  }
}

// ---- The run -------------------------------------------------------------------------------------

void TF_ExportacaoECDBase::TravaDuranteExecucao(bool travar) {
  if (travar) {
    travados_.clear();
    const QList<TControl*> entradas = {DBLookupComboBox1, MemoFilial,    b_filial,            cxDateEdit1,
                                       cxDateEdit2,       Edit2,         ComboBox2,           cxRadioGroup2,
                                       CB_IndicadorTipoECD, EdCodigoSCP, rdgFinalidade,       edtHash,
                                       GroupBox1,         EditCaminho,   SpeedButton2,        B_Sair};
    for (TControl* c : entradas) {
      if (!c) continue;
      travados_.append({c, c->Enabled()});
      c->SetEnabled(false);
    }
  } else {
    for (const auto& [c, estava] : travados_) c->SetEnabled(estava);
    travados_.clear();
  }
}

void TF_ExportacaoECDBase::B_VisualizaClick(TObject* Sender) {
  TF_Print_Form5::B_VisualizaClick(Sender);
  using namespace korva::ecd;
  arquivoGerado_ = false;
  const bool ledger = Ledger();
  const bool temEmpresa = Q_Empresa->Active() && !Q_Empresa->IsEmpty();

  EcdGeracao g;
  EcdEntrada& e = g.Entrada;
  e.Layout = layout_;
  e.CodigoEmpresa = VarIsNull(DBLookupComboBox1->KeyValue()) ? 0 : VarToInt(DBLookupComboBox1->KeyValue());
  e.FormaEscrituracao =
      temEmpresa ? Q_Empresa->FieldByName(QStringLiteral("FORMA_ESCRITURACAO_SPED"))->AsString() : QString();
  e.DataInicial = cxDateEdit1->Date();
  e.DataFinal = cxDateEdit2->Date();
  e.TextoDataInicial = cxDateEdit1->IsEmpty() ? kDataVazia : cxDateEdit1->Text();
  e.TextoDataFinal = cxDateEdit2->IsEmpty() ? kDataVazia : cxDateEdit2->Text();
  e.Ordem = Edit2->Text().trimmed();
  e.Caminho = EditCaminho->Text().trimmed().isEmpty() ? QString() : EditCaminho->Text();
  e.Filiais = MemoFilial->Text();
  for (int n = 1; n <= 12; ++n) e.Naturezas[size_t(n - 1)] = Caixa(n)->Checked();
  e.IdApuracao = vIdApuracaoContabil;
  e.Consolidada = ledger && chamada_->Consolidada;

  EcdParams& p = g.Janela;
  p.Finalidade = rdgFinalidade ? std::max(0, rdgFinalidade->ItemIndex()) : 0;
  p.Hash = edtHash ? edtHash->Text() : QString();
  p.TipoEcd = CB_IndicadorTipoECD ? CB_IndicadorTipoECD->ItemIndex() : -1;
  p.CodigoScp = EdCodigoSCP ? EdCodigoSCP->Text() : QString();
  p.Instituicao = ComboBox2 ? ComboBox2->ItemIndex() : -1;

  g.AposChecagem = [this] { mostraMensagem(true, QStringLiteral("ECD")); };
  auto relogio = std::make_shared<QElapsedTimer>();
  relogio->start();
  g.Pulse = [relogio] {
    if (relogio->elapsed() < kPulsoMs) return;
    Application->ProcessMessages();
    relogio->restart();
  };
  QString entregue;
  if (ledger)
    g.Devolve = [&entregue, devolve = chamada_->Devolve](const korva::rtl::WrittenFile& arquivo) {
      if (devolve) devolve(arquivo);
      entregue = arquivo.Path;
    };

  QPointer<TF_ExportacaoECDBase> self(this);
  TravaDuranteExecucao(true);
  std::optional<EcdRecusa> recusa;
  try {
    recusa = GeraEcd(g);
  } catch (...) {
    if (self) {
      mostraMensagem(false, QStringLiteral("ECD"));
      TravaDuranteExecucao(false);
    }
    throw;
  }
  if (!self) return;
  mostraMensagem(false, QStringLiteral("ECD"));
  TravaDuranteExecucao(false);
  if (recusa) {
    auto* foco = dynamic_cast<TControl*>(FindComponent(recusa->Foco));
    if (foco && foco->CanFocus()) foco->SetFocus();
    return;
  }
  arquivoFinal_ = ledger ? entregue : NomeArquivoEcd(e.Caminho, false);
  arquivoGerado_ = QFile::exists(arquivoFinal_);
}
