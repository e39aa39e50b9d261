#pragma once
// Text, number and date routines shared by the windows and the file writers. None of them touches the
// database, a file or the screen. "Blank" is the space character only: tabs and other control
// characters are kept by the trimming routines below.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// The text without leading and trailing blanks, followed by blanks up to `largura`; a trimmed text as
// long as the width or longer comes back whole, never cut.
QString AlinhaEsquerda(const QString& texto, int largura);
// The text without leading and trailing blanks.
QString TrimTotal(const QString& texto);
// The text without its leading blanks.
QString TiraEspacosEsquerda(const QString& texto);
// The text without its trailing blanks.
QString TiraEspacosDireita(const QString& texto);
// `caractere` repeated `quantidade` times; empty for 0 or less.
QString Replica(QChar caractere, int quantidade);
// `quantidade` blanks; empty for 0 or less.
QString Espacos(int quantidade);

struct TDataHoraDecodificada {
  quint16 Ano = 0;
  quint16 Mes = 0;
  quint16 Dia = 0;
  quint16 Hora = 0;
  quint16 Minuto = 0;
  quint16 Segundo = 0;
  quint16 Milissegundo = 0;
};
// Year, month, day, hour, minute, second and millisecond of a date-time.
TDataHoraDecodificada DecodificaDataHora(const QDateTime& dataHora);

// `valor` rounded to `casas` decimals (0 to 255): the product by 10^casas is taken in extended
// precision and rounded to the nearest integer, a half going to the even one.
double Arredonda(double valor, int casas);

// First and last day of the date's month, at 00:00.
QDateTime PrimeiroDiaMes(const QDateTime& data);
QDateTime UltimoDiaMes(const QDateTime& data);
QDate PrimeiroDiaMes(QDate data);
QDate UltimoDiaMes(QDate data);

// The substitute when `valor` is Null (an invalid or null variant), else `valor`.
QVariant Nvl(const QVariant& valor, const QVariant& substituto);
// `seVerdadeiro` when the condition converts to true, else `seFalso`. A condition that does not
// convert to a Boolean (Null, a text that is neither a Boolean nor a number ...) raises EVariantError.
QVariant Iif(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);

// Every occurrence of `antigo` (case-sensitive, from the start, never searched again inside what was
// put in) replaced by `novo`; an empty `antigo` leaves the text unchanged.
QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);
// The lines of the text (split at CR LF, LF or CR), each without its leading and trailing blanks and
// control characters, joined by one blank; an empty line adds one more blank.
QString JuntaLinhas(const QString& texto);
