// The printed book and the state-return tabs of the ledger window.
#include "fiscal/icms_ipi/U_Apuracao_icms_ipi.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPI.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"
#include "fiscal/state_returns/common/Escritores.h"
#include "frame/Biblioteca.h"
#include "frame/Dados.h"
#include "platform/core/Exceptions.h"
#include "platform/rtl/AtomicFile.h"

namespace {

using korva::retornos::EscritorRetorno;
using korva::retornos::TExecutaRetorno;
using korva::retornos::TPedidoRetorno;
using korva::rtl::WrittenFile;

const QString kSemCaminho = QStringLiteral("Por favor especifique o caminho do arquivo antes de continuar.");
const QString kSemArquivo = QStringLiteral("Por favor especifique o arquivo antes de continuar.");

QString MensagemPeriodoAberto(const QString& tipo) {
  return QStringLiteral("Atenção! Para gerar o Arquivo ") + tipo +
         QStringLiteral(" é necessário que a Apuração ICMS para este período esteja Fechada! Por favor, verifique! ");
}

// The month of the period's start as two digits ("" without a period).
QString Mes(TDataSet* periodo) {
  TField* inicio = periodo->Active() ? periodo->FindField(QStringLiteral("DATA_INICIAL")) : nullptr;
  return inicio && !inicio->IsNull() ? inicio->AsDateTime().toString(QStringLiteral("MM")) : QString();
}

QString TextoEmpresa(TDataSet* empresa, const char* coluna) {
  if (!empresa || !empresa->Active() || empresa->IsEmpty()) return QString();
  TField* f = empresa->FindField(QLatin1String(coluna));
  return f ? f->AsString().trimmed() : QString();
}

void Focaliza(TControl* c) {
  if (c && c->CanFocus()) c->SetFocus();
}

}  // namespace

void TF_ApuracaoIcmsIPIDetalhe::LigaArquivos() {
  btnImprimirApuracao->OnClick = [this](TObject* s) { btnImprimirApuracaoClick(s); };
  b_diretorioSintegra->OnClick = [this](TObject* s) { b_diretorioSintegraClick(s); };
  b_diretorioGIA->OnClick = [this](TObject* s) { b_diretorioGIAClick(s); };
  b_diretorioDMA->OnClick = [this](TObject* s) { b_diretorioDMAClick(s); };
  b_diretorioDIME->OnClick = [this](TObject* s) { b_diretorioDIMEClick(s); };
  b_diretorioPGVAT->OnClick = [this](TObject* s) { b_diretorioPGVATClick(s); };
  b_DiretorioDIEF->OnClick = [this](TObject* s) { b_DiretorioDIEFClick(s); };
  SpeedButton12->OnClick = [this](TObject* s) { SpeedButton12Click(s); };
  b_GerarArquivoGIA->OnClick = [this](TObject* s) { b_GerarArquivoGIAClick(s); };
  b_GerarArquivoDMA->OnClick = [this](TObject* s) { b_GerarArquivoDMAClick(s); };
  b_GerarArquivoDIME->OnClick = [this](TObject* s) { b_GerarArquivoDIMEClick(s); };
  b_GerarArquivoPGVAT->OnClick = [this](TObject* s) { b_GerarArquivoPGVATClick(s); };
  b_GerarArquivoDIEF->OnClick = [this](TObject* s) { b_GerarArquivoDIEFClick(s); };
}

// ---- Printed book ---------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::btnImprimirApuracaoClick(TObject*) {
  if (!QryResumo->Active() || QryResumo->IsEmpty()) return;
  TQuery* periodo = lista_->MainTable;
  TF_Apuracao_icms_ipi* livro = Create<TF_Apuracao_icms_ipi>(this);
  try {
    livro->SetDataInicial(Campo(periodo, "DATA_INICIAL")->AsDateTime().date());
    livro->SetDataFinal(Campo(periodo, "DATA_FINAL")->AsDateTime().date());
    livro->SetCodigoEmpresa(Campo(periodo, "CODIGO_EMPRESA")->AsFloat());
    livro->SetCodigoApuracao(Campo(periodo, "ID_APURACAO_ICMS")->AsFloat());
    livro->ShowModal();
  } catch (...) {
    livro->Free();
    throw;
  }
  livro->Free();
}

// ---- Path buttons ----------------------------------------------------------------------------------

namespace {

void EscolheCaminho(TSaveDialog* dialogo, TEdit* caixa, const QString& proposto) {
  dialogo->FileName = proposto;
  if (dialogo->Execute()) caixa->SetText(dialogo->FileName);
}

}  // namespace

void TF_ApuracaoIcmsIPIDetalhe::b_diretorioSintegraClick(TObject*) {
  EscolheCaminho(SaveDialog1, EdtSalvarEmSintegra, QStringLiteral("Sintegra-") + Mes(lista_->MainTable) + QStringLiteral(".txt"));
}

void TF_ApuracaoIcmsIPIDetalhe::b_diretorioGIAClick(TObject*) {
  EscolheCaminho(SaveDialog1, EdtSalvarEmGIA, QStringLiteral("NOVAGIA-") + Mes(lista_->MainTable) + QStringLiteral(".txt"));
}

void TF_ApuracaoIcmsIPIDetalhe::b_diretorioDMAClick(TObject*) {
  EscolheCaminho(SaveDialog1, EdtSalvarEmDma, QStringLiteral("ADMA.txt"));
}

void TF_ApuracaoIcmsIPIDetalhe::b_diretorioDIMEClick(TObject*) {
  EscolheCaminho(SaveDialog1, EdtSalvarEmDIME, QStringLiteral("DIME.txt"));
}

void TF_ApuracaoIcmsIPIDetalhe::b_diretorioPGVATClick(TObject*) {
  EscolheCaminho(SaveDialog1, EdtSalvarEmPGVAT, QStringLiteral("PGVAT-") + Mes(lista_->MainTable) + QStringLiteral(".txt"));
}

void TF_ApuracaoIcmsIPIDetalhe::b_DiretorioDIEFClick(TObject*) {
  EscolheCaminho(SaveDialog1, edtSalvarEmDIEF, QStringLiteral("DIEF.txt"));
}

// ---- The common steps -------------------------------------------------------------------------------

namespace {

// Closed check: the period must be closed; else the kind's message and a silent abort.
void ExigeFechado(TDataSet* periodo, const QString& tipo) {
  if (Campo(periodo, "DATA_FECHAMENTO")->IsNull()) {
    MessageDlg(MensagemPeriodoAberto(tipo), mtInformation, mbOK);
    Abort();
  }
}

// Save: a pending edit of the period row is posted and applied.
void SalvaPeriodo(TDataSet* periodo) {
  if (!EmEdicao(periodo)) return;
  periodo->Post();
  if (periodo->CachedUpdates) {
    periodo->ApplyUpdates();
    periodo->CommitUpdates();
  }
}

}  // namespace

using TGeracao = TF_ApuracaoIcmsIPIDetalhe::TGeracao;

// Runs the return's writer and hands a complete run's file back to the ledger window (GuardaGeracao:
// the stamps, the stored file where the row has a column for it, the row's save). A return without a
// writer creates, stamps and stores nothing; without `geracao` (the DIEF, whose window stores and
// stamps its own file) the launcher hands nothing back.
static void ConcluiRetorno(TF_ApuracaoIcmsIPIDetalhe* janela, TQuery* periodo, const QString& tipo,
                           const TPedidoRetorno& pedido, const TGeracao* geracao) {
  const TExecutaRetorno escritor = EscritorRetorno(tipo);
  WrittenFile gravado;
  if (escritor) gravado = escritor(pedido);
  if (!geracao) return;
  if (!EmEdicao(periodo)) periodo->Edit();
  janela->GuardaGeracao(gravado, *geracao);
}

namespace {

TPedidoRetorno Pedido(TF_ApuracaoIcmsIPIDetalhe* janela, TQuery* periodo, TDataSet* empresa, const QString& caminho) {
  TPedidoRetorno p;
  p.Dono = janela;
  p.Periodo = periodo;
  p.IdApuracao = Campo(periodo, "id_apuracao_icms")->AsInteger();
  p.CodigoEmpresa = Campo(periodo, "codigo_empresa")->AsInteger();
  p.DataInicial = Campo(periodo, "data_inicial")->AsDateTime().date();
  p.DataFinal = Campo(periodo, "data_final")->AsDateTime().date();
  p.CaminhoArquivo = caminho;
  p.Uf = TextoEmpresa(empresa, "UF");
  p.VersaoPref = TextoEmpresa(empresa, "VERSAO_PREF");
  TField* pgvat = periodo->FindField(QStringLiteral("VERSAO_PGVAT"));
  p.VersaoPgvat = pgvat ? pgvat->AsString() : QString();
  return p;
}

const TGeracao kSintegra{"USUARIO_GERACAO_SINTEGRA", "DATA_GERACAO_SINTEGRA", "SINTEGRA"};
const TGeracao kGia{"USUARIO_GERACAO_GIA", "DATA_GERACAO_GIA", "GIA"};
const TGeracao kDma{"USUARIO_GERACAO_DMA", "DATA_GERACAO_DMA", "DMA"};
const TGeracao kDime{"USUARIO_GERACAO_DIME", "DATA_GERACAO_DIME", "DIME"};
const TGeracao kPgvat{"USUARIO_GERACAO_PGVAT", "DATA_GERACAO_PGVAT", "PGVAT"};

}  // namespace

// ---- The generate buttons -----------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::SpeedButton12Click(TObject*) {
  TQuery* periodo = lista_->MainTable;
  ExigeFechado(periodo, QStringLiteral("SINTEGRA"));
  const QString caminho = EdtSalvarEmSintegra->Text().trimmed();
  if (caminho.isEmpty()) {
    MessageDlg(kSemCaminho, mtInformation, mbOK);
    Focaliza(EdtSalvarEmSintegra);
    Abort();
  }
  SalvaPeriodo(periodo);
  TPedidoRetorno p = Pedido(this, periodo, lista_->QryEmpresa, caminho);
  p.Janela = QStringLiteral("TF_ExportacaoSintegra");
  p.MostraJanela = true;
  ConcluiRetorno(this, periodo, QStringLiteral("SINTEGRA"), p, &kSintegra);
}

void TF_ApuracaoIcmsIPIDetalhe::b_GerarArquivoGIAClick(TObject*) {
  TQuery* periodo = lista_->MainTable;
  ExigeFechado(periodo, QStringLiteral("GIA"));
  const QString caminho = EdtSalvarEmGIA->Text().trimmed();
  if (caminho.isEmpty()) {
    MessageDlg(kSemCaminho, mtInformation, mbOK);
    Focaliza(EdtSalvarEmGIA);
    Abort();
  }
  SalvaPeriodo(periodo);
  TPedidoRetorno p = Pedido(this, periodo, lista_->QryEmpresa, caminho);
  // Layout 0210 by the company's preference; shown to the user only in MS and MT.
  p.Janela = p.VersaoPref == u"0210" ? QStringLiteral("TF_ExportacaoNovaGIA0210") : QStringLiteral("TF_ExportacaoNovaGIA");
  p.MostraJanela = p.Uf == u"MS" || p.Uf == u"MT";
  ConcluiRetorno(this, periodo, QStringLiteral("GIA"), p, &kGia);
}

void TF_ApuracaoIcmsIPIDetalhe::b_GerarArquivoDMAClick(TObject*) {
  TQuery* periodo = lista_->MainTable;
  ExigeFechado(periodo, QStringLiteral("DMA"));
  SalvaPeriodo(periodo);
  if (EdtSalvarEmDma->Text().trimmed().isEmpty()) {
    MessageDlg(kSemArquivo, mtInformation, mbOK);
    Focaliza(EdtSalvarEmDma);
    return;
  }
  TPedidoRetorno p = Pedido(this, periodo, lista_->QryEmpresa, EdtSalvarEmDma->Text());
  p.Janela = QStringLiteral("TF_ExportacaoDMA");
  p.MostraJanela = false;
  ConcluiRetorno(this, periodo, QStringLiteral("DMA"), p, &kDma);
}

void TF_ApuracaoIcmsIPIDetalhe::b_GerarArquivoDIMEClick(TObject*) {
  TQuery* periodo = lista_->MainTable;
  ExigeFechado(periodo, QStringLiteral("DIME"));
  SalvaPeriodo(periodo);
  if (EdtSalvarEmDIME->Text().trimmed().isEmpty()) {
    MessageDlg(kSemArquivo, mtInformation, mbOK);
    Focaliza(EdtSalvarEmDIME);
    return;
  }
  TPedidoRetorno p = Pedido(this, periodo, lista_->QryEmpresa, EdtSalvarEmDIME->Text());
  p.Janela = QStringLiteral("TF_ExportacaoDIME");
  p.MostraJanela = true;
  ConcluiRetorno(this, periodo, QStringLiteral("DIME"), p, &kDime);
}

void TF_ApuracaoIcmsIPIDetalhe::b_GerarArquivoPGVATClick(TObject*) {
  TQuery* periodo = lista_->MainTable;
  ExigeFechado(periodo, QStringLiteral("PGVAT"));
  SalvaPeriodo(periodo);
  TField* versao = periodo->FindField(QStringLiteral("VERSAO_PGVAT"));
  const WrittenFile gravado = GerenciarExportacaoPGVAT(
      Campo(periodo, "id_apuracao_icms")->AsInteger(), Campo(periodo, "codigo_empresa")->AsInteger(),
      Campo(periodo, "data_inicial")->AsDateTime().date(), Campo(periodo, "data_final")->AsDateTime().date(),
      versao ? versao->AsString() : QString(), EdtSalvarEmPGVAT->Text());
  if (!EmEdicao(periodo)) periodo->Edit();
  GuardaGeracao(gravado, kPgvat);
}

WrittenFile TF_ApuracaoIcmsIPIDetalhe::GerenciarExportacaoPGVAT(int idApuracaoIcms, int codigoEmpresa,
                                                                const QDate& dataInicial, const QDate& dataFinal,
                                                                const QString& versaoEFD,
                                                                const QString& caminhoArquivo) {
  if (codigoEmpresa <= 0) {
    MessageDlg(QStringLiteral("É necessário informar a empresa!"), mtWarning, mbOK);
    return WrittenFile();
  }
  if (caminhoArquivo.trimmed().isEmpty()) {
    MessageDlg(kSemArquivo, mtInformation, mbOK);
    return WrittenFile();
  }
  if (versaoEFD != u"01") return WrittenFile();
  const TExecutaRetorno escritor = EscritorRetorno(QStringLiteral("PGVAT"));
  if (!escritor) return WrittenFile();
  TPedidoRetorno p;
  p.Dono = this;
  p.Periodo = lista_->MainTable;
  p.IdApuracao = idApuracaoIcms;
  p.CodigoEmpresa = codigoEmpresa;
  p.DataInicial = dataInicial;
  p.DataFinal = dataFinal;
  p.CaminhoArquivo = caminhoArquivo;
  p.Uf = TextoEmpresa(lista_->QryEmpresa, "UF");
  p.VersaoPref = TextoEmpresa(lista_->QryEmpresa, "VERSAO_PREF");
  p.VersaoPgvat = versaoEFD;
  p.Janela = QStringLiteral("TF_ExportacaoPGVAT");
  p.MostraJanela = true;
  return escritor(p);
}

void TF_ApuracaoIcmsIPIDetalhe::b_GerarArquivoDIEFClick(TObject*) {
  TQuery* periodo = lista_->MainTable;
  ExigeFechado(periodo, QStringLiteral("DIEF"));
  SalvaPeriodo(periodo);
  if (edtSalvarEmDIEF->Text().trimmed().isEmpty()) {
    MessageDlg(kSemArquivo, mtInformation, mbOK);
    Focaliza(edtSalvarEmDIEF);
    return;
  }
  // The DIEF writer reads the period row and the path box itself and writes its own stamps and file.
  TPedidoRetorno p = Pedido(this, periodo, lista_->QryEmpresa, edtSalvarEmDIEF->Text());
  p.Janela = QStringLiteral("TF_ExportacaoDIEF");
  p.MostraJanela = true;
  ConcluiRetorno(this, periodo, QStringLiteral("DIEF"), p, nullptr);
}
