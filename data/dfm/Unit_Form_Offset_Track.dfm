object Form_Offset_Track: TForm_Offset_Track
  Left = 0
  Top = 0
  Width = 330
  Height = 250
  Caption = 'Offset'
  Color = clBtnFace
  object LabelEste: TLabel
    Left = 10
    Top = 14
    Width = 150
    Height = 18
    Caption = 'East (m):'
  end
  object EditEste: TEdit
    Left = 170
    Top = 10
    Width = 150
    Height = 24
  end
  object LabelNorte: TLabel
    Left = 10
    Top = 44
    Width = 150
    Height = 18
    Caption = 'North (m):'
  end
  object EditNorte: TEdit
    Left = 170
    Top = 40
    Width = 150
    Height = 24
  end
  object LabelAltura: TLabel
    Left = 10
    Top = 74
    Width = 150
    Height = 18
    Caption = 'Altitude (m):'
  end
  object EditAltura: TEdit
    Left = 170
    Top = 70
    Width = 150
    Height = 24
  end
  object LabelBaro: TLabel
    Left = 10
    Top = 104
    Width = 150
    Height = 18
    Caption = 'Barometric altitude (m):'
  end
  object EditBaro: TEdit
    Left = 170
    Top = 100
    Width = 150
    Height = 24
  end
  object LabelTiempo: TLabel
    Left = 10
    Top = 134
    Width = 150
    Height = 18
    Caption = 'Time (s or h:mm:ss):'
  end
  object EditTiempo: TEdit
    Left = 170
    Top = 130
    Width = 150
    Height = 24
  end
  object BotonOK: TButton
    Left = 160
    Top = 180
    Width = 75
    Height = 25
    Caption = 'OK'
    OnClick = BotOkClick
  end
  object BotonCancel: TButton
    Left = 245
    Top = 180
    Width = 75
    Height = 25
    Caption = 'Cancel'
    ModalResult = 2
  end
end
