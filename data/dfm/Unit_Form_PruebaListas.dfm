object Form_PruebaListas: TForm_PruebaListas
  Left = 0
  Top = 0
  Caption = 'List controls'
  ClientHeight = 300
  ClientWidth = 400
  object Combo: TComboBox
    Left = 10
    Top = 10
    Width = 150
    Height = 21
  end
  object Lista: TListBox
    Left = 10
    Top = 40
    Width = 150
    Height = 100
    OnDragDrop = ListaDragDrop
  end
  object Origen: TButton
    Left = 200
    Top = 10
    Width = 80
    Height = 25
    Caption = 'Drag'
  end
  object Grupo: TRadioGroup
    Left = 200
    Top = 40
    Width = 180
    Height = 80
    Caption = 'Group'
  end
  object Marcas: TCheckListBox
    Left = 10
    Top = 150
    Width = 150
    Height = 60
  end
  object Aceptar: TBitBtn
    Left = 200
    Top = 130
    Width = 80
    Height = 25
    Kind = bkOK
  end
  object Cancelar: TBitBtn
    Left = 290
    Top = 130
    Width = 80
    Height = 25
    Kind = bkCancel
  end
  object Cerrar: TBitBtn
    Left = 200
    Top = 160
    Width = 80
    Height = 25
    Kind = bkClose
  end
  object Siete: TBitBtn
    Left = 290
    Top = 160
    Width = 80
    Height = 25
    Caption = 'Seven'
    Kind = bkOK
    ModalResult = 7
  end
  object Fecha: TDateTimePicker
    Left = 200
    Top = 200
    Width = 120
    Height = 21
  end
  object Hora: TDateTimePicker
    Left = 200
    Top = 230
    Width = 120
    Height = 21
    Kind = dtkTime
  end
end
