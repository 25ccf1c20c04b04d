object Frame_Connect_iPhone_2: TFrame_Connect_iPhone_2
  Left = 0
  Top = 0
  Width = 420
  Height = 216
  object LabelUsuario: TLabel
    Left = 12
    Top = 16
    Width = 110
    Height = 16
    Caption = 'User name:'
  end
  object EditUsuario: TEdit
    Left = 128
    Top = 12
    Width = 280
    Height = 24
    Anchors = [akLeft, akTop, akRight]
  end
  object LabelDireccion: TLabel
    Left = 12
    Top = 50
    Width = 110
    Height = 16
    Caption = 'Address:'
  end
  object EditDireccion: TEdit
    Left = 128
    Top = 46
    Width = 280
    Height = 24
    Anchors = [akLeft, akTop, akRight]
  end
  object LabelPassword: TLabel
    Left = 12
    Top = 84
    Width = 110
    Height = 16
    Caption = 'Password:'
  end
  object EditPassword: TEdit
    Left = 128
    Top = 80
    Width = 280
    Height = 24
    Anchors = [akLeft, akTop, akRight]
  end
end
