#pragma once
// TF_ApuracaoICMSCadHistorico: the adjustment entries of one category of one tax type of one apuração
// (ICMS, IPI, ICMS-ST or DIFAL/FCP), opened by the "Detalhes" labels of the ledger window and of the
// partial window. New, change and delete go through the entry dialog TF_ApuracaoICMSInserirCadHistorico,
// which edits this list's cached MainTable.
//
// Keys: ICMS and IPI lists take the apuração's ID_APURACAO_ICMS (the period or the partial); ICMS-ST
// lists take the state row ID_APURACAO_ICMS_ST, DIFAL and FCP lists the state row ID_APURACAO_DIFAL. A
// list is closed when the apuração its key belongs to is closed.
#include <QPointer>

#include "frame/bases/C_EntryGrid5.h"
#include "platform/vcl/DBGrids.h"

class TF_ApuracaoICMSInserirCadHistorico;

// The tax type of a `Tipo` text (upper-cased), tested in this order: "ICMS", "IPI", "ST", "DIFAL" or "FCP".
enum class TTipoApuracaoHistorico { Nenhum, Icms, Ipi, IcmsSt, Difal };
TTipoApuracaoHistorico TipoApuracaoHistorico(const QString& tipo);

// The history codes of a category named inside `Detalhe`.
struct TCategoriaHistorico {
  QString Tipo;  // 'D', 'C' or 'E'
  int Estorno = 0;
  int ExtraApuracao = 0;
};
TCategoriaHistorico CategoriaHistorico(const QString& detalhe);

// The type text and the `Detalhe` text of a "Detalhes" label, by the label's name: the names of the
// ledger window (lblDetalheLivro_<field>, the ICMS-ST, DIFAL and FCP labels) and the classic names
// (Label15, Label16 ... Label4/Label32 for the extra-apuração line). Empty texts for an unknown name.
struct TRotuloHistorico {
  QString Tipo;
  QString Detalhe;
};
TRotuloHistorico RotuloHistorico(const QString& nomeRotulo);

class TF_ApuracaoICMSCadHistorico : public TF_EntryGrid5 {
  Q_OBJECT

public:
  // Refuses empty texts, a company or an apuração key ≤ 0 and an unknown type, raising the error.
  TF_ApuracaoICMSCadHistorico(QObject* owner, const QString& Tipo, const QString& Detalhe, int CodigoEmpresa,
                              int IdApuracao, int Parcial,
                              const QString& name = QStringLiteral("F_ApuracaoICMSCadHistorico"));
  ~TF_ApuracaoICMSCadHistorico() override;

  // A plain grid: it stays usable while a carried entry switches the window's controls off.
  TDBGrid* dbgrid_Pricipal;

  QString vTipo;
  int vParcial = 0;

  QString Detalhe() const { return vDetalhe; }
  int CodigoEmpresa() const { return vCodigoEmpresa; }
  int IdApuracao() const { return vIdApuracao; }
  TTipoApuracaoHistorico TipoApuracao() const { return tipo_; }
  const TCategoriaHistorico& Categoria() const { return categoria_; }
  TF_ApuracaoICMSInserirCadHistorico* Dialogo() const { return dialogo_; }
  // The period (APURACAO_ICMS) the list's key belongs to.
  int IdPeriodo() const;
  // The list's period is closed.
  bool ApuracaoFechada() const;

  virtual void B_NovoClick(TObject* Sender);
  void B_AlteraClick(TObject* Sender) override;
  void B_ExcluiClick(TObject* Sender) override;
  virtual void dbgrid_PricipalDblClick(TObject* Sender);
  void FormShow(TObject* Sender) override;
  void FormDestroy(TObject* Sender) override;
  void MainTableAfterOpen(TDataSet* DataSet) override;
  virtual void MainTableNewRecord(TDataSet* DataSet);
  virtual void MainTableBeforePost(TDataSet* DataSet);
  virtual void MainTableBeforeDelete(TDataSet* DataSet);

private:
  void AtivaDesativaBotoesPorTipo();

  QString vDetalhe;
  int vCodigoEmpresa = 0;
  int vIdApuracao = 0;
  TTipoApuracaoHistorico tipo_ = TTipoApuracaoHistorico::Nenhum;
  TCategoriaHistorico categoria_;
  TF_ApuracaoICMSInserirCadHistorico* dialogo_ = nullptr;
};

extern QPointer<TF_ApuracaoICMSCadHistorico> F_ApuracaoICMSCadHistorico;

// Opens the list of the label `nomeRotulo` (see RotuloHistorico) modally and frees it. `idApuracao`: the
// apuração (period or partial) for the ICMS and IPI labels; `idApuracaoIcmsSt`: the current ICMS-ST state
// row; `idApuracaoDifal`: the current DIFAL (or, for the FCP labels, FCP) state row. `parcial`: nonzero
// from the partial window. The caller saves its row before and re-reads its summary afterwards. False
// (nothing shown) for an unknown label; a missing key (0) is refused by the list's own check.
bool AbreCadHistorico(const QString& nomeRotulo, int codigoEmpresa, int idApuracao, int idApuracaoIcmsSt,
                      int idApuracaoDifal, int parcial);
