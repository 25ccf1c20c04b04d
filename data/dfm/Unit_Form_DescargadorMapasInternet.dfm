object Form_DescargadorMapasInternet: TForm_DescargadorMapasInternet
  Left = 0
  Top = 0
  Caption = 'Map download'
  ClientHeight = 110
  ClientWidth = 360
  Color = clBtnFace
  object LabelTexto: TLabel
    Left = 8
    Top = 8
    Width = 344
    Height = 56
    Anchors = [akLeft, akTop, akRight, akBottom]
    Caption = ''
  end
  object ButtonCancel: TButton
    Left = 262
    Top = 76
    Width = 90
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Cancel'
    ModalResult = 2
  end
end
