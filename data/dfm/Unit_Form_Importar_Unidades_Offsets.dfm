object Form_Importar_Unidades_Offsets: TForm_Importar_Unidades_Offsets
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'Units and offsets'
  ClientHeight = 196
  ClientWidth = 330
  OnActivate = FormActivate
  OnCreate = FormCreate
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 330
    Height = 70
    Align = alTop
    BevelOuter = bvNone
    object LabelUnidadesXY: TLabel
      Left = 8
      Top = 12
      Width = 130
      Height = 16
      Caption = 'X/Y units'
    end
    object ComboBoxUnidadesXY: TComboBox
      Left = 150
      Top = 8
      Width = 170
      Height = 24
      Style = csDropDownList
    end
    object LabelUnidadesZ: TLabel
      Left = 8
      Top = 42
      Width = 130
      Height = 16
      Caption = 'Z units'
    end
    object ComboBoxUnidadesZ: TComboBox
      Left = 150
      Top = 38
      Width = 170
      Height = 24
      Style = csDropDownList
    end
  end
  object Panel2: TPanel
    Left = 0
    Top = 70
    Width = 330
    Height = 86
    Align = alClient
    BevelOuter = bvNone
    object LabelOffsetX: TLabel
      Left = 8
      Top = 8
      Width = 130
      Height = 16
      Caption = 'X offset'
    end
    object EditOffsetX: TEdit
      Left = 150
      Top = 4
      Width = 170
      Height = 24
    end
    object LabelOffsetY: TLabel
      Left = 8
      Top = 36
      Width = 130
      Height = 16
      Caption = 'Y offset'
    end
    object EditOffsetY: TEdit
      Left = 150
      Top = 32
      Width = 170
      Height = 24
    end
    object LabelOffsetZ: TLabel
      Left = 8
      Top = 64
      Width = 130
      Height = 16
      Caption = 'Z offset'
    end
    object EditOffsetZ: TEdit
      Left = 150
      Top = 60
      Width = 170
      Height = 24
    end
  end
  object Panel3: TPanel
    Left = 0
    Top = 156
    Width = 330
    Height = 40
    Align = alBottom
    BevelOuter = bvNone
    object BotOk: TButton
      Left = 136
      Top = 7
      Width = 90
      Height = 26
      Anchors = [akTop, akRight]
      Caption = '&OK'
      OnClick = BotOkClick
    end
    object BotCancel: TButton
      Left = 232
      Top = 7
      Width = 90
      Height = 26
      Anchors = [akTop, akRight]
      Caption = '&Cancel'
      ModalResult = 2
    end
  end
end
