object Form_Anillo_Fijo: TForm_Anillo_Fijo
  Left = 0
  Top = 0
  Caption = 'Fixed ring'
  ClientHeight = 84
  ClientWidth = 300
  Color = clBtnFace
  object LabelRadio: TLabel
    Left = 8
    Top = 12
    Width = 120
    Height = 16
    Caption = 'Radius (m):'
  end
  object EditRadio: TEdit
    Left = 136
    Top = 8
    Width = 156
    Height = 24
    Anchors = [akLeft, akTop, akRight]
  end
  object ButtonOK: TButton
    Left = 132
    Top = 50
    Width = 76
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&OK'
    ModalResult = 1
  end
  object ButtonCancelar: TButton
    Left = 216
    Top = 50
    Width = 76
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Cancel'
    ModalResult = 2
  end
end
