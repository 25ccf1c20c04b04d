object Form_MessageBoxEx: TForm_MessageBoxEx
  Left = 0
  Top = 0
  Caption = 'Varnoxis'
  ClientHeight = 154
  ClientWidth = 426
  Color = clBtnFace
  object lbText: TLabel
    Left = 8
    Top = 8
    Width = 410
    Height = 104
    Anchors = [akLeft, akTop, akRight, akBottom]
    Caption = ''
  end
  object Button1: TButton
    Left = 16
    Top = 120
    Width = 90
    Height = 26
    Anchors = [akLeft, akBottom]
    Caption = 'Button1'
    ModalResult = 1
  end
  object Button2: TButton
    Left = 120
    Top = 120
    Width = 90
    Height = 26
    Anchors = [akLeft, akBottom]
    Caption = 'Button2'
    ModalResult = 2
  end
  object Button3: TButton
    Left = 224
    Top = 120
    Width = 90
    Height = 26
    Anchors = [akLeft, akBottom]
    Caption = 'Button3'
    ModalResult = 3
  end
  object Button4: TButton
    Left = 328
    Top = 120
    Width = 90
    Height = 26
    Anchors = [akLeft, akBottom]
    Caption = 'Button4'
    ModalResult = 4
  end
end
