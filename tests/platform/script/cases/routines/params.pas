var a, b: Integer;
    s: string;

procedure Swap(var x, y: Integer);
var t: Integer;
begin
  t := x; x := y; y := t;
end;

function Twice(const v: Integer): Integer;
begin
  Twice := v * 2;
end;

function Greet(name: string; greeting: string = 'Hola'): string;
begin
  Result := greeting + ' ' + name;
end;

procedure AppendTo(var text: string; const piece: string);
begin
  text := text + piece;
end;

procedure Untouched(v: Integer);
begin
  v := 99;
end;

begin
  a := 1; b := 2;
  Swap(a, b);
  WriteLn(a, b);              // expect: 21
  WriteLn(Twice(21));         // expect: 42
  WriteLn(Greet('Ana'));      // expect: Hola Ana
  WriteLn(Greet('Ana', 'Chao')); // expect: Chao Ana
  s := 'x';
  AppendTo(s, 'y');
  WriteLn(s);                 // expect: xy
  Untouched(a);
  WriteLn(a);                 // expect: 2
  Twice(1);                   // a function called as a statement
end.
