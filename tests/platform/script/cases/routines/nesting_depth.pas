function Outer(base: Integer): Integer;
var acc: Integer;

  procedure Middle(k: Integer);
  var local: Integer;

    procedure Inner;
    begin
      acc := acc + base * k + local;   // two levels up, one level up
      if k > 1 then Outer := -1;       // the enclosing function's result
    end;

    procedure Twice;
    begin
      Inner;                           // a sibling nested routine
      Inner;
    end;

  begin
    local := 1;
    Twice;
  end;

  function Countdown(n: Integer): Integer;
  begin
    if n = 0 then Exit(0);             // leaves Countdown only
    Result := 1 + Countdown(n - 1);
  end;

  procedure Bump(var x: Integer);
  begin
    x := x + 100;
  end;

begin
  acc := 0;
  Outer := 0;
  Middle(1);
  Bump(acc);
  Result := acc + Countdown(3);
end;

function GetValue: Integer;
begin
  Result := 41;
end;

begin
  WriteLn(Outer(10));        // expect: 125
  WriteLn(GetValue + 1);     // expect: 42
end.
