#pragma once
// The line-total pass of the ECD file: the counts that I030, J900 and I990 can only write as
// placeholders, filled in once the file is complete.
//
// The file is read line by line (a line ends at CR LF, LF or a lone CR) and each line is written
// back followed by CR LF. Only the remembered lines are touched: on the line at the I030 position
// the first "QTD_LIN_I030" becomes the file's line count, otherwise on the J900 line the first
// "QTD_LIN_J900" the file's line count, otherwise on the I990 line the first "QTD_LIN_I990" block
// I's line count. Positions are physical line numbers from 1; 0 matches no line. The search matches
// case exactly; a placeholder text elsewhere stays as written.
//
// The file is rewritten in place, in one streaming pass (the same file, so that an open handle on
// it sees the result): a count is never longer than its placeholder, so the writing stays behind the
// reading; output that would overtake it (a line end widened to CR LF) waits in memory until the
// reading has moved on. Failures raise EInOutError naming the file.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace korva::ecd {

inline constexpr char kQtdLinI030[] = "QTD_LIN_I030";
inline constexpr char kQtdLinJ900[] = "QTD_LIN_J900";
inline constexpr char kQtdLinI990[] = "QTD_LIN_I990";

struct EcdTotais {
  qint64 PosicaoI030 = 0;
  qint64 PosicaoJ900 = 0;
  qint64 PosicaoI990 = 0;
  qint64 LinhasArquivo = 0;  // for I030 and J900
  qint64 LinhasBlocoI = 0;   // for I990
};

// `linha` with the first occurrence of `marcador` replaced by `valor`; unchanged without one.
QByteArray SubstituiPrimeiraOcorrencia(const QByteArray& linha, const QByteArray& marcador, const QByteArray& valor);

// The pass over the file at `caminho`.
void SubstituiTotalizadoresPorLinha(const QString& caminho, const EcdTotais& totais);

} // namespace korva::ecd
