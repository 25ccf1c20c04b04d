object Form_Imprimir_Mapa: TForm_Imprimir_Mapa
  Left = 0
  Top = 0
  Caption = 'Print'
  ClientHeight = 190
  ClientWidth = 300
  Color = clBtnFace
  object LabelEscala: TLabel
    Left = 8
    Top = 12
    Width = 90
    Height = 16
    Caption = 'Scale  1:'
  end
  object EditEscala: TEdit
    Left = 104
    Top = 8
    Width = 188
    Height = 24
    Anchors = [akLeft, akTop, akRight]
  end
  object RadioGroupOrientacion: TRadioGroup
    Left = 8
    Top = 40
    Width = 284
    Height = 70
    Anchors = [akLeft, akTop, akRight]
    Caption = 'Orientation'
  end
  object CheckBoxPaginas: TCheckBox
    Left = 8
    Top = 120
    Width = 284
    Height = 20
    Caption = 'Several pages'
  end
  object ButtonCerrar: TButton
    Left = 202
    Top = 154
    Width = 90
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Close'
    OnClick = ButtonCerrarClick
  end
end
