#include "fiscal/icms_ipi/U_Documentos_Inconsistentes_Apuracao_ICMS.h"

#include "fiscal/icms_ipi/SqlIcmsIpi.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPI.h"
#include "frame/bases/Montagem.h"

QPointer<TF_Documentos_Inconsistentes> F_Documentos_Inconsistentes;

TF_Documentos_Inconsistentes::TF_Documentos_Inconsistentes(QObject* owner, const QString& name)
    : TF_Print_Form5(owner, name) {
  SetCaption(QStringLiteral("Documentos Inconsistentes"));
  resize(1100, 520);
  B_Visualiza->SetVisible(false);
  B_Imprime->SetVisible(false);

  Q_DocumentosInconsistentes = PastaSqlIcmsIpi().Query(this, QStringLiteral("Q_DocumentosInconsistentes"));
  Q_DocumentosInconsistentes->BeforeOpen = [this](TDataSet* d) { Q_DocumentosInconsistentesBeforeOpen(d); };
  dsDocumentosInconsistentes = Fonte(this, QStringLiteral("dsDocumentosInconsistentes"), Q_DocumentosInconsistentes);
  dsDocumentosInconsistentes->AutoEdit = false;
  cxGrid1 = Grade(this, QStringLiteral("cxGrid1"), dsDocumentosInconsistentes);
  const struct {
    const char* Campo;
    const char* Titulo;
    int Largura;
  } colunas[] = {{"TIPO", "Tipo", 60},          {"ORIGEM", "Origem", 50},          {"CODIGO_EMPRESA", "Empresa", 60},
                 {"BLOCO_EFD", "Bloco EFD", 60}, {"PDV", "PDV", 40},                {"MODELO", "Mod", 40},
                 {"ESPECIE", "Esp.", 50},        {"SERIE", "Série", 45},            {"DOCUMENTO", "Documento", 80},
                 {"FORMA_EMISSAO", "Modo", 80},  {"DATA_EMISSAO", "Emissão", 80},   {"DATA_SAIDA_ENTRADA", "Saída", 80},
                 {"DESCRICAO_INCONSISTENCIA", "Descrição Inconsistência", 320}};
  for (const auto& c : colunas) cxGrid1->AddColumn(QLatin1String(c.Campo), QString::fromUtf8(c.Titulo), c.Largura);
  cxGrid1->SetReadOnly(true);
  cxGrid1->SetMultiSelect(true);
  cxGrid1->AllowInsert = false;
  cxGrid1->AllowDelete = false;
}

void TF_Documentos_Inconsistentes::FormShow(TObject* Sender) {
  TF_Print_Form5::FormShow(Sender);
  Q_DocumentosInconsistentes->Close();
  Q_DocumentosInconsistentes->Open();
}

void TF_Documentos_Inconsistentes::Q_DocumentosInconsistentesBeforeOpen(TDataSet*) {
  if (!F_ApuracaoIcmsIPI) throw Exception(QStringLiteral("A lista de períodos não está aberta."));
  TQuery* periodo = F_ApuracaoIcmsIPI->MainTable;
  Q_DocumentosInconsistentes->ParamByName(QStringLiteral("P_CODIGO_EMPRESA"))
      .SetAsFloat(periodo->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
  Q_DocumentosInconsistentes->ParamByName(QStringLiteral("P_DATA_INICIAL"))
      .SetAsDate(periodo->FieldByName(QStringLiteral("DATA_INICIAL"))->AsDateTime().date());
  Q_DocumentosInconsistentes->ParamByName(QStringLiteral("P_DATA_FINAL"))
      .SetAsDate(periodo->FieldByName(QStringLiteral("DATA_FINAL"))->AsDateTime().date());
}
