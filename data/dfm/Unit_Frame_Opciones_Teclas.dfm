object Frame_Opciones_Teclas: TFrame_Opciones_Teclas
  Left = 0
  Top = 0
  Width = 560
  Height = 420
  object LabelFiltro: TLabel
    Left = 8
    Top = 11
    Width = 40
    Height = 16
    Caption = 'Filter'
  end
  object EditFiltro: TEdit
    Left = 52
    Top = 8
    Width = 176
    Height = 24
    OnChange = EditFiltroChange
  end
  object PanelDisponibles: TPanel
    Left = 8
    Top = 38
    Width = 220
    Height = 374
    Anchors = [akLeft, akTop, akBottom]
    Color = clWhite
  end
  object ButtonAnyadir: TButton
    Left = 236
    Top = 120
    Width = 60
    Height = 26
    Caption = '>>'
    OnClick = ButtonAnyadirClick
  end
  object ButtonQuitar: TButton
    Left = 236
    Top = 152
    Width = 60
    Height = 26
    Caption = '<<'
    OnClick = ButtonQuitarClick
  end
  object PanelVector: TPanel
    Left = 304
    Top = 8
    Width = 248
    Height = 340
    Anchors = [akLeft, akTop, akRight, akBottom]
    Color = clWhite
  end
  object ButtonGuardar: TButton
    Left = 304
    Top = 354
    Width = 120
    Height = 26
    Anchors = [akLeft, akBottom]
    Caption = '&Save'
    OnClick = ButtonGuardarClick
  end
  object ButtonDefecto: TButton
    Left = 432
    Top = 354
    Width = 120
    Height = 26
    Anchors = [akLeft, akBottom]
    Caption = 'Restore &default'
    OnClick = ButtonDefectoClick
  end
  object ButtonGuardarDefecto: TButton
    Left = 304
    Top = 386
    Width = 248
    Height = 26
    Anchors = [akLeft, akBottom]
    Caption = 'Save as default'
    OnClick = ButtonGuardarDefectoClick
  end
end
