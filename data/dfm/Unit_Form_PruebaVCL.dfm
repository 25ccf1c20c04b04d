object Form_PruebaVCL: TForm_PruebaVCL
  Left = 0
  Top = 0
  Caption = 'Every control class'
  ClientHeight = 420
  ClientWidth = 640
  Color = clBtnFace
  OnCloseQuery = FormCloseQuery
  OnClose = FormClose
  object Zona: TPruebaPanel
    Left = 10
    Top = 10
    Width = 120
    Height = 80
    Color = clWhite
    OnClick = ZonaClick
    OnMouseDown = ZonaMouseDown
    OnMouseUp = ZonaMouseUp
    OnKeyDown = ZonaKeyDown
    OnKeyUp = ZonaKeyUp
    OnDblClick = SinDeclarar
    OnChange = ZonaClick
    OnContextPopup = ZonaContexto
  end
  object Zona2: TPruebaPanel
    Left = 140
    Top = 10
    Width = 40
    Height = 40
    Color = clBlue
    OnClick = ZonaClick
  end
  object Rara: TNoHayTal
    Left = 190
    Top = 10
  end
  object Etiqueta: TLabel
    Left = 10
    Top = 100
    Width = 60
    Height = 13
    Caption = 'Label'
  end
  object Edicion: TEdit
    Left = 80
    Top = 100
    Width = 60
    Height = 21
    Text = 'Edit'
  end
  object Memo: TMemo
    Left = 150
    Top = 100
    Width = 60
    Height = 40
  end
  object EdicionEtiqueta: TLabeledEdit
    Left = 220
    Top = 120
    Width = 60
    Height = 21
    Caption = 'Labeled'
  end
  object Rica: TRichEdit
    Left = 290
    Top = 100
    Width = 60
    Height = 21
  end
  object Popup: TPopupMenu
    object Item1: TMenuItem
      Caption = 'One'
    end
  end
  object Lista: TListView
    Left = 360
    Top = 100
    Width = 80
    Height = 60
    ViewStyle = vsReport
  end
  object Arbol: TTreeView
    Left = 450
    Top = 100
    Width = 80
    Height = 60
  end
  object Paginas: TPageControl
    Left = 540
    Top = 100
    Width = 90
    Height = 60
    object Hoja: TTabSheet
      Caption = 'Sheet'
    end
  end
  object Boton: TButton
    Left = 10
    Top = 170
    Width = 60
    Height = 25
    Caption = 'Button'
  end
  object BotonBmp: TBitBtn
    Left = 80
    Top = 170
    Width = 60
    Height = 25
    Kind = bkOK
  end
  object Casilla: TCheckBox
    Left = 150
    Top = 170
    Width = 60
    Height = 17
    Caption = 'Check'
  end
  object ListaCasillas: TCheckListBox
    Left = 220
    Top = 170
    Width = 60
    Height = 40
  end
  object Radio: TRadioButton
    Left = 290
    Top = 170
    Width = 60
    Height = 17
    Caption = 'Radio'
  end
  object GrupoRadio: TRadioGroup
    Left = 360
    Top = 170
    Width = 80
    Height = 50
  end
  object Rejilla: TStringGrid
    Left = 450
    Top = 170
    Width = 80
    Height = 50
    ColCount = 3
  end
  object Combo: TComboBox
    Left = 540
    Top = 170
    Width = 90
    Height = 21
  end
  object ListaSimple: TListBox
    Left = 10
    Top = 230
    Width = 60
    Height = 40
  end
  object Divisor: TSplitter
    Left = 80
    Top = 230
    Width = 5
    Height = 40
  end
  object Grupo: TGroupBox
    Left = 90
    Top = 230
    Width = 60
    Height = 40
    Caption = 'Group'
  end
  object Fecha: TDateTimePicker
    Left = 160
    Top = 230
    Width = 90
    Height = 21
  end
  object Pista: TTrackBar
    Left = 260
    Top = 230
    Width = 90
    Height = 25
    Max = 10
  end
  object Panel: TPanel
    Left = 360
    Top = 230
    Width = 60
    Height = 40
  end
  object Imagenes: TImageList
  end
  object Pintura: TPaintBox
    Left = 430
    Top = 230
    Width = 60
    Height = 40
  end
  object Imagen: TImage
    Left = 500
    Top = 230
    Width = 60
    Height = 40
  end
  object Herramientas: TToolBar
    Left = 10
    Top = 290
    Width = 200
    Height = 25
    object BotonHerramienta: TToolButton
      Caption = 'Tool'
    end
  end
  object Tecla: THotKey
  end
  object Reloj: TTimer
    Interval = 500
  end
  object Progreso: TProgressBar
    Left = 220
    Top = 290
    Width = 100
    Height = 17
  end
  object Desplaza: TScrollBar
    Left = 330
    Top = 290
    Width = 100
    Height = 17
  end
  object Estado: TStatusBar
    Left = 0
    Top = 400
    Width = 640
    Height = 20
  end
end
