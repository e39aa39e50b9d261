#pragma once
// Builders of the windows' layouts, shared by the frame and the modules: each makes one control
// under its system name, places it and binds it to its data. Positions and sizes are in pixels of
// the control's parent.
#include <QString>
#include <QStringList>

#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

class TDataSet;
class TDataSource;
class TQuery;

// ---- Tool bar ------------------------------------------------------------------------------------

// The white tool-bar panel `panel` ("Panel_ToolBar", 37 high) with its bottom line `bevel`
// ("Bevel_Panel") and the tool bar `bar` ("ToolBar1", buttons 70 x 26); when asked, also the top strip
// `faixa` ("Panel_TopToolBar") and the spacer `separador` ("Panel_Separator_1").
void CriaBarraFerramentas(QWidget* parent, TPanel*& panel, TBevel*& bevel, TToolBar*& bar, TPanel** faixa = nullptr,
                          TPanel** separador = nullptr);

// A flat speed button of the tool bar, glyph above the caption.
enum class TGlifo { Nenhum, Novo, Altera, Exclui, Localiza, Pesquisa, Filtro, Imprime, Sair, Grava, OK,
                    Cancela, Tabela };
TSpeedButton* CriaBotao(TToolBar* bar, const QString& name, const QString& caption, const QString& hint,
                        TGlifo glifo);
// A divider between the buttons of the tool bar.
TToolButton* CriaDivisor(TToolBar* bar, const QString& name);
// A menu item; "-" as caption makes a separator, an empty short cut none.
TMenuItem* CriaItem(QObject* menu, const QString& name, const QString& caption, const QString& shortCut);

// ---- Containers ----------------------------------------------------------------------------------

// A panel without bevel, aligned; `tamanho` is its width (left, right) or height (top, bottom).
TPanel* Painel(QWidget* pai, const QString& nome, TAlign align, int tamanho = 0);
TGroupBox* Grupo(QWidget* pai, const QString& nome, const QString& titulo, int x, int y, int w, int h);
TTabSheet* Pagina(TPageControl* pc, const QString& nome, const QString& titulo);

// ---- Controls ------------------------------------------------------------------------------------

// A label at (x, y), sized to its text.
TLabel* Rotulo(QWidget* pai, const QString& nome, const QString& texto, int x, int y);
TSpeedButton* Botao(QWidget* pai, const QString& nome, const QString& texto, const QString& dica, int x, int y, int w,
                    int h);
// Data-aware boxes over `campo` of `ds`: an edit (24 high), a date edit (116 x 24), a text (18 high).
TDBEdit* CaixaDB(QWidget* pai, const QString& nome, TDataSource* ds, const QString& campo, int x, int y, int w);
TDBDateEdit* DataDB(QWidget* pai, const QString& nome, TDataSource* ds, const QString& campo, int x, int y);
TDBText* TextoDB(QWidget* pai, const QString& nome, TDataSource* ds, const QString& campo, int x, int y, int w);
// A check box (22 high) that writes "1" checked and "0" unchecked.
TDBCheckBox* CheckDB(QWidget* pai, const QString& nome, const QString& texto, TDataSource* ds, const QString& campo,
                     int x, int y, int w);
// A radio group whose items write `valores`.
TDBRadioGroup* RadioDB(QWidget* pai, const QString& nome, const QString& titulo, const QStringList& itens,
                       const QStringList& valores, TDataSource* ds, const QString& campo, int x, int y, int w, int h);
// A lookup box (24 high) over the rows of `lista`, keyed by `chave` and showing `campoLista`.
TDBLookupComboBox* ListaDB(QWidget* pai, const QString& nome, TDataSource* lista, const QString& chave,
                           const QString& campoLista, int x, int y, int w);
// A read-only list filling its parent: no insert or delete, bold titles.
TcxGrid* Grade(QWidget* pai, const QString& nome, TDataSource* ds);

// ---- Data ----------------------------------------------------------------------------------------

// A query owned by `dono` on "Data_Base", named, without SQL.
TQuery* Consulta(QObject* dono, const QString& nome);
TDataSource* Fonte(QObject* dono, const QString& nome, TDataSet* d);
