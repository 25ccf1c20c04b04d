object Form_Lista_Datums: TForm_Lista_Datums
  Left = 0
  Top = 0
  Caption = 'Datums'
  ClientHeight = 400
  ClientWidth = 640
  Color = clBtnFace
  OnActivate = FormActivate
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  object Panel1: TPanel
    Left = 0
    Top = 360
    Width = 640
    Height = 40
    Align = alBottom
    object BotAnyadir: TButton
      Left = 8
      Top = 7
      Width = 120
      Height = 26
      Caption = 'Add'
      OnClick = BotAnyadirClick
    end
    object BotEliminar: TButton
      Left = 136
      Top = 7
      Width = 120
      Height = 26
      Caption = 'Delete'
      OnClick = BotEliminarClick
    end
    object BotSalir: TButton
      Left = 540
      Top = 7
      Width = 92
      Height = 26
      Anchors = [akRight, akTop]
      Caption = '&Close'
      ModalResult = 1
    end
  end
  object StringGridDatums: TStringGrid
    Left = 0
    Top = 0
    Width = 640
    Height = 360
    Align = alClient
    ColCount = 9
    RowCount = 2
    FixedCols = 0
    FixedRows = 1
    OnSetEditText = StringGridDatumsSetEditText
  end
end
