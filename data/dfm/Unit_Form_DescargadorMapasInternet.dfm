object Form_DescargadorMapasInternet: TForm_DescargadorMapasInternet
  Left = 0
  Top = 0
  Caption = 'Map download'
  ClientHeight = 200
  ClientWidth = 400
  Color = clBtnFace
  object LabelDescripcion: TLabel
    Left = 8
    Top = 8
    Width = 384
    Height = 56
    Anchors = [akLeft, akTop, akRight]
    Caption = ' '
  end
  object LabelInternet1: TLabel
    Left = 8
    Top = 70
    Width = 384
    Height = 16
    Font.Color = clBlue
    Caption = ' '
    OnClick = LabelInternet1Click
  end
  object LabelInternet2: TLabel
    Left = 8
    Top = 90
    Width = 384
    Height = 16
    Font.Color = clBlue
    Caption = ' '
    OnClick = LabelInternet2Click
  end
  object ProgressBar1: TProgressBar
    Left = 8
    Top = 114
    Width = 384
    Height = 18
    Anchors = [akLeft, akTop, akRight]
  end
  object lblStatus: TLabel
    Left = 8
    Top = 138
    Width = 384
    Height = 16
    Caption = ' '
  end
  object BotImportar: TButton
    Left = 8
    Top = 166
    Width = 90
    Height = 26
    Anchors = [akLeft, akBottom]
    Caption = '&Import'
    OnClick = BotImportarClick
  end
  object BotonDescargar: TButton
    Left = 206
    Top = 166
    Width = 90
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Download'
    OnClick = BotonDescargarClick
  end
  object BotCancel: TButton
    Left = 302
    Top = 166
    Width = 90
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Cancel'
    OnClick = BotCancelClick
  end
end
