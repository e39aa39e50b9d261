#include "fiscal/state_returns/dief/U_ExportarDIEFDetImpostosDevidos.h"

#include "fiscal/state_returns/dief/U_ExportacaoDIEF.h"
#include "frame/PastaSql.h"
#include "frame/bases/C_PesquisaGlobal5.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Services.h"
#include "platform/vcl/StdCtrls.h"

QPointer<TF_ExportarDIEFDetImpostosDevidos> F_ExportarDIEFDetImpostosDevidos;

using namespace korva::retornos;

namespace {

TDataSource* fonte() { return F_ExportacaoDIEF ? F_ExportacaoDIEF->DS_AnexoIII : nullptr; }
TQuery* linha() { return F_ExportacaoDIEF ? F_ExportacaoDIEF->Q_AnexoIII : nullptr; }

double codigo(const Variant& v) {
  const QString t = VarToStr(v).trimmed();
  return t.isEmpty() ? 0 : t.toDouble();
}

template <class T>
T* rotulado(QWidget* pai, const QString& nome, const QString& legenda, const char* campo, int y) {
  auto* l = new TLabel(pai);
  l->SetCaption(legenda);
  l->SetBounds(8, y + 3, 110, 15);
  auto* c = new T(pai, nome);
  c->SetBounds(120, y, 120, 21);
  c->SetDataSource(fonte());
  c->SetDataField(QLatin1String(campo));
  return c;
}

}  // namespace

TF_ExportarDIEFDetImpostosDevidos::TF_ExportarDIEFDetImpostosDevidos(QObject* AOwner)
    : TF_DetailGrid5(AOwner, QStringLiteral("F_ExportarDIEFDetImpostosDevidos")) {
  SetCaption(QStringLiteral("Detalhes Impostos Devidos no Mês Referência"));
  resize(460, 230);
  lblReferencia = rotulado<TDBText>(this, QStringLiteral("lblReferencia"), QStringLiteral("Referência"), "REFERENCIA", 44);
  dbeReceita = rotulado<TDBEdit>(this, QStringLiteral("dbeReceita"), QStringLiteral("Receita"), "CODIGO", 72);
  btnBuscaReceita = new TSpeedButton(this, QStringLiteral("btnBuscaReceita"));
  btnBuscaReceita->SetBounds(244, 72, 23, 21);
  lblDescricao = new TDBText(this, QStringLiteral("lblDescricao"));
  lblDescricao->SetBounds(272, 75, 180, 15);
  lblDescricao->SetDataSource(fonte());
  lblDescricao->SetDataField(QStringLiteral("DESCRICAO"));
  dbeValor = rotulado<TDBEdit>(this, QStringLiteral("dbeValor"), QStringLiteral("Valor"), "VALOR", 100);
  dbeRessarcimento =
      rotulado<TDBEdit>(this, QStringLiteral("dbeRessarcimento"), QStringLiteral("Ressarcimento"), "RESSARCIMENTO", 128);
  lblTotal = rotulado<TDBText>(this, QStringLiteral("lblTotal"), QStringLiteral("Total"), "VALOR_TOTAL", 156);
  dbeReceita->OnExit = [this](TObject* s) { dbeReceitaExit(s); };
  btnBuscaReceita->OnClick = [this](TObject* s) { btnBuscaReceitaClick(s); };
  dbeValor->OnExit = [this](TObject*) { CalculaValorTotal(); };
  dbeRessarcimento->OnExit = [this](TObject*) { CalculaValorTotal(); };
  FirstTabField = dbeReceita;
}

void TF_ExportarDIEFDetImpostosDevidos::FormShow(TObject* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  TQuery* q = linha();
  codigoAntes_ = q && q->State() == dsEdit ? q->FieldByName(QStringLiteral("CODIGO"))->OldValue() : Variant();
}

void TF_ExportarDIEFDetImpostosDevidos::dbeReceitaExit(TObject*) {
  TQuery* q = linha();
  if (!q || (q->State() != dsEdit && q->State() != dsInsert)) return;
  if (dbeReceita->Text().trimmed().isEmpty()) {
    for (const char* c : {"ID_DIEF_OUTRAS_OBRIGACOES", "CODIGO", "DESCRICAO"}) q->FieldByName(QLatin1String(c))->Clear();
    return;
  }
  if (codigo(q->FieldByName(QStringLiteral("CODIGO"))->Value()) != codigo(codigoAntes_)) ValidaReceita();
}

void TF_ExportarDIEFDetImpostosDevidos::btnBuscaReceitaClick(TObject*) {
  TQuery* q = linha();
  if (!q || !F_PesquisaGlobal5) return;
  if (q->State() != dsEdit && q->State() != dsInsert) q->Edit();
  const Variant v = F_PesquisaGlobal5->Open(
      QStringLiteral("SELECT codigo AS \"Código\", descricao AS \"Descrição\" FROM korva_fis.dief_outras_obrigacoes "
                     "ORDER BY codigo"),
      1, 2, 3, pgWordSearch, QString());
  if (VarIsNull(v)) {
    q->FieldByName(QStringLiteral("CODIGO"))->Clear();
    return;
  }
  q->FieldByName(QStringLiteral("CODIGO"))->SetValue(v);
  ValidaReceita();
}

void TF_ExportarDIEFDetImpostosDevidos::ValidaReceita() {
  TQuery* q = linha();
  const Variant cod = q->FieldByName(QStringLiteral("CODIGO"))->Value();
  auto existe = std::make_unique<TQuery>();
  existe->DatabaseName = QStringLiteral("Data_Base");
  existe->SQL.Add(QStringLiteral(
      "SELECT 1 FROM korva_fis.dief_anexo_iii x JOIN korva_fis.dief_outras_obrigacoes o "
      "ON o.id_dief_outras_obrigacoes = x.id_dief_outras_obrigacoes WHERE x.id_apuracao_icms = :id AND o.codigo = :codigo "
      "AND x.id_dief_anexo_iii <> :linha"));
  existe->ParamByName(QStringLiteral("id")).SetAsInteger(q->FieldByName(QStringLiteral("ID_APURACAO_ICMS"))->AsInteger());
  existe->ParamByName(QStringLiteral("codigo")).SetAsFloat(codigo(cod));
  existe->ParamByName(QStringLiteral("linha")).SetAsInteger(q->FieldByName(QStringLiteral("ID_DIEF_ANEXO_III"))->AsInteger());
  existe->Open();
  if (!existe->IsEmpty()) {
    MessageDlg(dief::msg::ReceitaRepetida, mtInformation, mbOK);
    if (dbeReceita->CanFocus()) dbeReceita->SetFocus();
    Abort();
  }
  auto receita = std::make_unique<TQuery>();
  receita->DatabaseName = QStringLiteral("Data_Base");
  receita->SQL.Add(QStringLiteral("SELECT id_dief_outras_obrigacoes, codigo, descricao FROM korva_fis.dief_outras_obrigacoes "
                                  "WHERE codigo = :codigo"));
  receita->ParamByName(QStringLiteral("codigo")).SetAsFloat(codigo(cod));
  receita->Open();
  if (receita->IsEmpty()) {
    q->FieldByName(QStringLiteral("ID_DIEF_OUTRAS_OBRIGACOES"))->Clear();
    return;
  }
  for (const char* c : {"ID_DIEF_OUTRAS_OBRIGACOES", "CODIGO", "DESCRICAO"})
    q->FieldByName(QLatin1String(c))->SetValue(receita->FieldByName(QLatin1String(c))->Value());
}

void TF_ExportarDIEFDetImpostosDevidos::CalculaValorTotal() {
  TQuery* q = linha();
  if (!q || (q->State() != dsEdit && q->State() != dsInsert)) return;
  const double valor = q->FieldByName(QStringLiteral("VALOR"))->AsFloat();
  const double ressarcimento = q->FieldByName(QStringLiteral("RESSARCIMENTO"))->AsFloat();
  q->FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(valor - ressarcimento);
}
