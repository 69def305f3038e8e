const
  Dias: array[1..3] of string = ('lun', 'mar', 'mié');
  Tabla: array[0..1, 0..2] of Integer = ((1, 2, 3), (4, 5, 6));
  Tope = 2 * 5;
  Saludo = 'Hola' + '!';
type
  TColor = (Rojo, Verde, Azul);
var
  Pesos: array[1..2] of Double = (1, 2.5);
  i: Integer;
  c: TColor;
begin
  for i := 1 to 3 do Write(Dias[i], '.');
  WriteLn;                                  // expect: lun.mar.mié.
  WriteLn(Tabla[1, 2], Tabla[0][0]);        // expect: 61
  WriteLn(Pesos[1] + Pesos[2], ' ', Tope, ' ', Saludo); // expect: 3.5 10 Hola!
  c := Azul;
  WriteLn(Ord(c), ' ', c = Azul, ' ', Verde); // expect: 2 True 1
  WriteLn(Low(Dias), High(Dias));           // expect: 13
end.
