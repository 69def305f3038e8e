-- The demo's table definitions and data-entry forms over the sales tables (data source 4): a
-- form per table with a related grid and a small script, the data sets that open them, and a
-- data set with a parameter form (dates and a region) that runs again on Enter.

BEGIN;

UPDATE tabla SET Datos = '<?xml version="1.0" encoding="ISO-8859-1" ?><TABLA><NOMBRE>cliente</NOMBRE><EXPRESION_DESCRIPTIVA>Nombre</EXPRESION_DESCRIPTIVA><EXPRESION_DESCRIPTIVA_LARGA>Nombre;Ciudad</EXPRESION_DESCRIPTIVA_LARGA><CAMPOS>'
 || '<CAMPO><NOMBRE>Id</NOMBRE><TIPO>entero</TIPO><LARGO>0</LARGO><FORMATO></FORMATO><DESCRIPCION>Id</DESCRIPCION><ES_LLAVE>1</ES_LLAVE><OBLIGATORIO>0</OBLIGATORIO><REFERENCIA><TIPO>0</TIPO></REFERENCIA></CAMPO>'
 || '<CAMPO><NOMBRE>Nombre</NOMBRE><TIPO>texto</TIPO><LARGO>100</LARGO><FORMATO></FORMATO><DESCRIPCION>Nombre</DESCRIPCION><ES_LLAVE>0</ES_LLAVE><OBLIGATORIO>1</OBLIGATORIO><REFERENCIA><TIPO>0</TIPO></REFERENCIA></CAMPO>'
 || '<CAMPO><NOMBRE>Region</NOMBRE><TIPO>texto</TIPO><LARGO>50</LARGO><FORMATO></FORMATO><DESCRIPCION>Región</DESCRIPCION><ES_LLAVE>0</ES_LLAVE><OBLIGATORIO>0</OBLIGATORIO><REFERENCIA><TIPO>2</TIPO>'
 || '<OPCION><VALOR_ENTERO>1</VALOR_ENTERO><VALOR_TEXTO>Norte</VALOR_TEXTO></OPCION><OPCION><VALOR_ENTERO>2</VALOR_ENTERO><VALOR_TEXTO>Centro</VALOR_TEXTO></OPCION>'
 || '<OPCION><VALOR_ENTERO>3</VALOR_ENTERO><VALOR_TEXTO>Sur</VALOR_TEXTO></OPCION><OPCION><VALOR_ENTERO>4</VALOR_ENTERO><VALOR_TEXTO>Austral</VALOR_TEXTO></OPCION></REFERENCIA></CAMPO>'
 || '<CAMPO><NOMBRE>Ciudad</NOMBRE><TIPO>texto</TIPO><LARGO>50</LARGO><FORMATO></FORMATO><DESCRIPCION>Ciudad</DESCRIPCION><ES_LLAVE>0</ES_LLAVE><OBLIGATORIO>0</OBLIGATORIO><REFERENCIA><TIPO>0</TIPO></REFERENCIA></CAMPO>'
 || '<CAMPO><NOMBRE>Fecha_alta</NOMBRE><TIPO>fecha</TIPO><LARGO>0</LARGO><FORMATO></FORMATO><DESCRIPCION>Alta</DESCRIPCION><ES_LLAVE>0</ES_LLAVE><OBLIGATORIO>0</OBLIGATORIO><REFERENCIA><TIPO>0</TIPO></REFERENCIA></CAMPO>'
 || '</CAMPOS><ASIGNACIONES></ASIGNACIONES></TABLA>'
 WHERE Id = 101;

UPDATE tabla SET Datos = '<?xml version="1.0" encoding="ISO-8859-1" ?><TABLA><NOMBRE>producto</NOMBRE><EXPRESION_DESCRIPTIVA>Nombre</EXPRESION_DESCRIPTIVA><EXPRESION_DESCRIPTIVA_LARGA>Nombre;Categoria</EXPRESION_DESCRIPTIVA_LARGA><CAMPOS>'
 || '<CAMPO><NOMBRE>Id</NOMBRE><TIPO>entero</TIPO><LARGO>0</LARGO><FORMATO></FORMATO><DESCRIPCION>Id</DESCRIPCION><ES_LLAVE>1</ES_LLAVE><OBLIGATORIO>0</OBLIGATORIO><REFERENCIA><TIPO>0</TIPO></REFERENCIA></CAMPO>'
 || '<CAMPO><NOMBRE>Nombre</NOMBRE><TIPO>texto</TIPO><LARGO>100</LARGO><FORMATO></FORMATO><DESCRIPCION>Nombre</DESCRIPCION><ES_LLAVE>0</ES_LLAVE><OBLIGATORIO>1</OBLIGATORIO><REFERENCIA><TIPO>0</TIPO></REFERENCIA></CAMPO>'
 || '<CAMPO><NOMBRE>Categoria</NOMBRE><TIPO>texto</TIPO><LARGO>50</LARGO><FORMATO></FORMATO><DESCRIPCION>Categoría</DESCRIPCION><ES_LLAVE>0</ES_LLAVE><OBLIGATORIO>0</OBLIGATORIO><REFERENCIA><TIPO>0</TIPO></REFERENCIA></CAMPO>'
 || '<CAMPO><NOMBRE>Precio</NOMBRE><TIPO>real</TIPO><LARGO>0</LARGO><FORMATO>#,0.00</FORMATO><DESCRIPCION>Precio</DESCRIPCION><ES_LLAVE>0</ES_LLAVE><OBLIGATORIO>0</OBLIGATORIO><REFERENCIA><TIPO>0</TIPO></REFERENCIA></CAMPO>'
 || '</CAMPOS><ASIGNACIONES></ASIGNACIONES></TABLA>'
 WHERE Id = 102;

-- A sale opened from a customer's or a product's form takes that record's Id.
UPDATE tabla SET Datos = '<?xml version="1.0" encoding="ISO-8859-1" ?><TABLA><NOMBRE>venta</NOMBRE><EXPRESION_DESCRIPTIVA>Fecha</EXPRESION_DESCRIPTIVA><EXPRESION_DESCRIPTIVA_LARGA>Fecha;Monto</EXPRESION_DESCRIPTIVA_LARGA><CAMPOS>'
 || '<CAMPO><NOMBRE>Id</NOMBRE><TIPO>entero</TIPO><LARGO>0</LARGO><FORMATO></FORMATO><DESCRIPCION>Id</DESCRIPCION><ES_LLAVE>1</ES_LLAVE><OBLIGATORIO>0</OBLIGATORIO><REFERENCIA><TIPO>0</TIPO></REFERENCIA></CAMPO>'
 || '<CAMPO><NOMBRE>Fecha</NOMBRE><TIPO>fecha</TIPO><LARGO>0</LARGO><FORMATO></FORMATO><DESCRIPCION>Fecha</DESCRIPCION><ES_LLAVE>0</ES_LLAVE><OBLIGATORIO>1</OBLIGATORIO><REFERENCIA><TIPO>0</TIPO></REFERENCIA></CAMPO>'
 || '<CAMPO><NOMBRE>Id_cliente</NOMBRE><TIPO>entero</TIPO><LARGO>0</LARGO><FORMATO></FORMATO><DESCRIPCION>Cliente</DESCRIPCION><ES_LLAVE>0</ES_LLAVE><OBLIGATORIO>1</OBLIGATORIO><REFERENCIA><TIPO>1</TIPO><TABLA>cliente</TABLA></REFERENCIA></CAMPO>'
 || '<CAMPO><NOMBRE>Id_producto</NOMBRE><TIPO>entero</TIPO><LARGO>0</LARGO><FORMATO></FORMATO><DESCRIPCION>Producto</DESCRIPCION><ES_LLAVE>0</ES_LLAVE><OBLIGATORIO>1</OBLIGATORIO><REFERENCIA><TIPO>1</TIPO><TABLA>producto</TABLA></REFERENCIA></CAMPO>'
 || '<CAMPO><NOMBRE>Cantidad</NOMBRE><TIPO>entero</TIPO><LARGO>0</LARGO><FORMATO>#,0</FORMATO><DESCRIPCION>Cantidad</DESCRIPCION><ES_LLAVE>0</ES_LLAVE><OBLIGATORIO>0</OBLIGATORIO><REFERENCIA><TIPO>0</TIPO></REFERENCIA></CAMPO>'
 || '<CAMPO><NOMBRE>Monto</NOMBRE><TIPO>real</TIPO><LARGO>0</LARGO><FORMATO>#,0.00</FORMATO><DESCRIPCION>Monto</DESCRIPCION><ES_LLAVE>0</ES_LLAVE><OBLIGATORIO>0</OBLIGATORIO><REFERENCIA><TIPO>0</TIPO></REFERENCIA></CAMPO>'
 || '</CAMPOS><ASIGNACIONES>'
 || '<ASIGNACION><TABLA_ORIGEN>cliente</TABLA_ORIGEN><CAMPO_ORIGEN>Id</CAMPO_ORIGEN><CAMPO_DESTINO>Id_cliente</CAMPO_DESTINO></ASIGNACION>'
 || '<ASIGNACION><TABLA_ORIGEN>producto</TABLA_ORIGEN><CAMPO_ORIGEN>Id</CAMPO_ORIGEN><CAMPO_DESTINO>Id_producto</CAMPO_DESTINO></ASIGNACION>'
 || '</ASIGNACIONES></TABLA>'
 WHERE Id = 103;

-- The related grids: a customer's and a product's sales, by the Id of the form's record; a sale
-- deleted from them is marked, and no longer shown.
INSERT INTO conjunto_dato (Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_origen_dato, Id_tabla, Nombre,
  Descripcion, Sentencia_sql, Sentencias, Tipo, Cargar_inmediatamente, Lista_formularios) VALUES
 (30, 1, 1, '2026-01-05 09:00:00', 4, 103, 'Ventas del Cliente', 'Las ventas del cliente del formulario',
  'select v.Id, v.Fecha, p.Nombre as Producto, v.Cantidad, v.Monto from <Prefijo_tablas>venta v join <Prefijo_tablas>producto p on p.Id = v.Id_producto where v.Id_cliente = @IdRegistro and v.vx_Estado <> 0 order by v.Fecha desc',
  'select v.Id, v.Fecha, p.Nombre as Producto, v.Cantidad, v.Monto from <Prefijo_tablas>venta v join <Prefijo_tablas>producto p on p.Id = v.Id_producto where v.Id_cliente = @IdRegistro and v.vx_Estado <> 0 order by v.Fecha desc',
  'SQL', 1, '4'),
 (31, 1, 1, '2026-01-05 09:00:00', 4, 103, 'Ventas del Producto', 'Las ventas del producto del formulario',
  'select v.Id, v.Fecha, c.Nombre as Cliente, v.Cantidad, v.Monto from <Prefijo_tablas>venta v join <Prefijo_tablas>cliente c on c.Id = v.Id_cliente where v.Id_producto = @IdRegistro and v.vx_Estado <> 0 order by v.Fecha desc',
  'select v.Id, v.Fecha, c.Nombre as Cliente, v.Cantidad, v.Monto from <Prefijo_tablas>venta v join <Prefijo_tablas>cliente c on c.Id = v.Id_cliente where v.Id_producto = @IdRegistro and v.vx_Estado <> 0 order by v.Fecha desc',
  'SQL', 1, '4');

-- A data set with a parameter form: the dates and the region the user types; Enter runs it again.
-- The dates arrive as date literals of the engine (digits on SQLite, str_to_date on MariaDB), so
-- they stand unquoted and the sale's date is compared as a number on both.
INSERT INTO conjunto_dato (Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_origen_dato, Id_tabla, Nombre,
  Descripcion, Sentencia_sql, Sentencias, Tipo, Cargar_inmediatamente, Grupo_acceso_rapido, Lista_formularios,
  Parametros, Formulario, Codigo_script) VALUES
 (32, 1, 1, '2026-01-05 09:00:00', 4, 103, 'Ventas por Region entre Fechas', 'Ventas de una region entre dos fechas',
  'select v.Id, v.Fecha, c.Region, c.Nombre as Cliente, p.Nombre as Producto, v.Cantidad, v.Monto from venta v join cliente c on c.Id = v.Id_cliente join producto p on p.Id = v.Id_producto where v.vx_Estado <> 0 and replace(v.Fecha, ''-'', '''') + 0 between @Desde and @Hasta and c.Region = ''@Region'' order by v.Fecha',
  'select v.Id, v.Fecha, c.Region, c.Nombre as Cliente, p.Nombre as Producto, v.Cantidad, v.Monto from <Prefijo_tablas>venta v join <Prefijo_tablas>cliente c on c.Id = v.Id_cliente join <Prefijo_tablas>producto p on p.Id = v.Id_producto where v.vx_Estado <> 0 and replace(v.Fecha, ''-'', '''') + 0 between @Desde and @Hasta and c.Region = ''@Region'' order by v.Fecha',
  'SQL', 1, 'Ventas', '4',
  '<?xml version="1.0" encoding="ISO-8859-1" ?><TABLA><NOMBRE>parametros</NOMBRE><EXPRESION_DESCRIPTIVA></EXPRESION_DESCRIPTIVA><EXPRESION_DESCRIPTIVA_LARGA></EXPRESION_DESCRIPTIVA_LARGA><CAMPOS>'
  || '<CAMPO><NOMBRE>Desde</NOMBRE><TIPO>fecha</TIPO><LARGO>0</LARGO><FORMATO></FORMATO><DESCRIPCION>Desde</DESCRIPCION><ES_LLAVE>0</ES_LLAVE><OBLIGATORIO>0</OBLIGATORIO><REFERENCIA><TIPO>0</TIPO></REFERENCIA></CAMPO>'
  || '<CAMPO><NOMBRE>Hasta</NOMBRE><TIPO>fecha</TIPO><LARGO>0</LARGO><FORMATO></FORMATO><DESCRIPCION>Hasta</DESCRIPCION><ES_LLAVE>0</ES_LLAVE><OBLIGATORIO>0</OBLIGATORIO><REFERENCIA><TIPO>0</TIPO></REFERENCIA></CAMPO>'
  || '<CAMPO><NOMBRE>Region</NOMBRE><TIPO>texto</TIPO><LARGO>50</LARGO><FORMATO></FORMATO><DESCRIPCION>Región</DESCRIPCION><ES_LLAVE>0</ES_LLAVE><OBLIGATORIO>0</OBLIGATORIO><REFERENCIA><TIPO>2</TIPO>'
  || '<OPCION><VALOR_ENTERO>1</VALOR_ENTERO><VALOR_TEXTO>Norte</VALOR_TEXTO></OPCION><OPCION><VALOR_ENTERO>2</VALOR_ENTERO><VALOR_TEXTO>Centro</VALOR_TEXTO></OPCION>'
  || '<OPCION><VALOR_ENTERO>3</VALOR_ENTERO><VALOR_TEXTO>Sur</VALOR_TEXTO></OPCION><OPCION><VALOR_ENTERO>4</VALOR_ENTERO><VALOR_TEXTO>Austral</VALOR_TEXTO></OPCION></REFERENCIA></CAMPO>'
  || '</CAMPOS><ASIGNACIONES></ASIGNACIONES></TABLA>',
  '[Distribucion]
Version=1
Raiz=Raiz
[Distribucion.Grupo Raiz]
Titulo=""
Orientacion=horizontal
Oculto=1
Hijos=ItemCampo1,ItemCampo2,ItemCampo3
[Distribucion.Item ItemCampo1]
Titulo="Desde"
Ancho=110
Alto=21
[Distribucion.Item ItemCampo2]
Titulo="Hasta"
Ancho=110
Alto=21
[Distribucion.Item ItemCampo3]
Titulo="Región"
Ancho=120
Alto=21
[Lista de Componentes]
TipoComponente1=campo
NombreComponente1=Campo1
NombreCampo1=Desde
TextoBoton1=
AnchoComponente1=110
AltoComponente1=21
IdConjuntoDeDatos1=0
ObligatorioCampo1=0
TipoComponente2=campo
NombreComponente2=Campo2
NombreCampo2=Hasta
TextoBoton2=
AnchoComponente2=110
AltoComponente2=21
IdConjuntoDeDatos2=0
ObligatorioCampo2=0
TipoComponente3=campo
NombreComponente3=Campo3
NombreCampo3=Region
TextoBoton3=
AnchoComponente3=120
AltoComponente3=21
IdConjuntoDeDatos3=0
ObligatorioCampo3=0
Items=3
',
  'procedure DespuesDeLeerRegistro;
begin
  ConjuntoDeDatos.FieldByName(''Desde'').AsString := ''2025-01-01'';
  ConjuntoDeDatos.FieldByName(''Hasta'').AsString := ''2025-12-31'';
  ConjuntoDeDatos.FieldByName(''Region'').AsString := ''Norte'';
end;

begin
end.');

-- The data sets over the three tables name the forms that edit their rows.
UPDATE conjunto_dato SET Lista_formularios = '2' WHERE Id = 12;
UPDATE conjunto_dato SET Lista_formularios = '3' WHERE Id = 13;
UPDATE conjunto_dato SET Lista_formularios = '4' WHERE Id = 11;

-- The forms: each with its fields, a related grid or two references, and a small script.
INSERT INTO formulario (Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_tabla, Id_imagen, Nombre, Descripcion, Datos_layout, Codigo_script) VALUES
 (2, 1, 1, '2026-01-05 09:00:00', 101, 0, 'Cliente', 'Un cliente y sus ventas',
  '[Distribucion]
Version=1
Raiz=Raiz
[Distribucion.Grupo Raiz]
Titulo=""
Orientacion=vertical
Oculto=1
Hijos=Datos,Ventas
[Distribucion.Grupo Datos]
Titulo="Cliente"
Orientacion=vertical
Oculto=0
Hijos=ItemCampo1,Fila,ItemBoton1
[Distribucion.Grupo Fila]
Titulo=""
Orientacion=horizontal
Oculto=1
Hijos=ItemCampo2,ItemCampo3,ItemCampo4
[Distribucion.Grupo Ventas]
Titulo="Ventas del cliente"
Orientacion=vertical
Oculto=0
Hijos=ItemConjuntoDatos1
[Distribucion.Item ItemCampo1]
Titulo="Nombre"
Ancho=300
Alto=21
[Distribucion.Item ItemCampo2]
Titulo="Región"
Ancho=120
Alto=21
[Distribucion.Item ItemCampo3]
Titulo="Ciudad"
Ancho=160
Alto=21
[Distribucion.Item ItemCampo4]
Titulo="Alta"
Ancho=110
Alto=21
[Distribucion.Item ItemBoton1]
Titulo=""
Ancho=120
Alto=25
AlineacionHorizontal=inicio
[Distribucion.Item ItemConjuntoDatos1]
Titulo=""
Ancho=600
Alto=250
AlineacionVertical=llenar
[Lista de Componentes]
TipoComponente1=campo
NombreComponente1=Campo1
NombreCampo1=Nombre
TextoBoton1=
AnchoComponente1=300
AltoComponente1=21
IdConjuntoDeDatos1=0
ObligatorioCampo1=1
TipoComponente2=campo
NombreComponente2=Campo2
NombreCampo2=Region
TextoBoton2=
AnchoComponente2=120
AltoComponente2=21
IdConjuntoDeDatos2=0
ObligatorioCampo2=0
TipoComponente3=campo
NombreComponente3=Campo3
NombreCampo3=Ciudad
TextoBoton3=
AnchoComponente3=160
AltoComponente3=21
IdConjuntoDeDatos3=0
ObligatorioCampo3=0
TipoComponente4=campo
NombreComponente4=Campo4
NombreCampo4=Fecha_alta
TextoBoton4=
AnchoComponente4=110
AltoComponente4=21
IdConjuntoDeDatos4=0
ObligatorioCampo4=0
TipoComponente5=boton
NombreComponente5=Boton1
NombreCampo5=
TextoBoton5=Mayúsculas
AnchoComponente5=120
AltoComponente5=25
IdConjuntoDeDatos5=0
ObligatorioCampo5=0
TipoComponente6=conjunto-datos
NombreComponente6=ConjuntoDatos1
NombreCampo6=
TextoBoton6=
AnchoComponente6=600
AltoComponente6=250
IdConjuntoDeDatos6=30
ObligatorioCampo6=0
Items=6
',
  'procedure DespuesDeLeerRegistro;
begin
  vxAgregarCampoObligatorio(''Nombre'');
end;

procedure CambioCampo2;
begin
  ItemCampo3.Caption := ''Ciudad ('' + Campo2.Text + '')'';
end;

procedure ClickBoton1;
begin
  Campo1.Text := UpperCase(Campo1.Text);
end;

begin
end.'),
 (3, 1, 1, '2026-01-05 09:00:00', 102, 0, 'Producto', 'Un producto y sus ventas',
  '[Lista de Componentes]
TipoComponente1=campo
NombreComponente1=Campo1
NombreCampo1=Nombre
TextoBoton1=
AnchoComponente1=300
AltoComponente1=21
IdConjuntoDeDatos1=0
ObligatorioCampo1=1
TipoComponente2=campo
NombreComponente2=Campo2
NombreCampo2=Categoria
TextoBoton2=
AnchoComponente2=160
AltoComponente2=21
IdConjuntoDeDatos2=0
ObligatorioCampo2=0
TipoComponente3=campo
NombreComponente3=Campo3
NombreCampo3=Precio
TextoBoton3=
AnchoComponente3=100
AltoComponente3=21
IdConjuntoDeDatos3=0
ObligatorioCampo3=0
TipoComponente4=conjunto-datos
NombreComponente4=ConjuntoDatos1
NombreCampo4=
TextoBoton4=
AnchoComponente4=600
AltoComponente4=250
IdConjuntoDeDatos4=31
ObligatorioCampo4=0
Items=4
',
  'procedure LeerDatosFormulario;
begin
  if ConjuntoDeDatos.FieldByName(''Categoria'').AsString = '''' then
    Campo2.Color := $00C0FFFF;
end;

begin
end.'),
 (4, 1, 1, '2026-01-05 09:00:00', 103, 0, 'Venta', 'Una venta con su cliente y su producto',
  '[Lista de Componentes]
TipoComponente1=campo
NombreComponente1=Campo1
NombreCampo1=Fecha
TextoBoton1=
AnchoComponente1=110
AltoComponente1=21
IdConjuntoDeDatos1=0
ObligatorioCampo1=1
TipoComponente2=campo
NombreComponente2=Campo2
NombreCampo2=Id_cliente
TextoBoton2=
AnchoComponente2=300
AltoComponente2=21
IdConjuntoDeDatos2=0
ObligatorioCampo2=1
TipoComponente3=campo
NombreComponente3=Campo3
NombreCampo3=Id_producto
TextoBoton3=
AnchoComponente3=300
AltoComponente3=21
IdConjuntoDeDatos3=0
ObligatorioCampo3=1
TipoComponente4=campo
NombreComponente4=Campo4
NombreCampo4=Cantidad
TextoBoton4=
AnchoComponente4=100
AltoComponente4=21
IdConjuntoDeDatos4=0
ObligatorioCampo4=0
TipoComponente5=campo
NombreComponente5=Campo5
NombreCampo5=Monto
TextoBoton5=
AnchoComponente5=100
AltoComponente5=21
IdConjuntoDeDatos5=0
ObligatorioCampo5=0
Items=5
',
  'procedure CrearRegistro;
begin
  ConjuntoDeDatos.FieldByName(''Fecha'').AsDateTime := Date;
  ConjuntoDeDatos.FieldByName(''Cantidad'').AsInteger := 1;
end;

procedure AntesDeGrabarFormulario;
begin
  if ConjuntoDeDatos.FieldByName(''Cantidad'').AsInteger <= 0 then
  begin
    ShowMessage(''La cantidad de la venta debe ser mayor que cero'');
    vxCancelarGrabacion := True;
  end;
end;

{ The product is searched by name in the record picker; the customer comes from its data set. }
function ObtenerSentenciaParaSeleccionar(Campo: string): string;
begin
  Result := '''';
  if Campo = ''Id_producto'' then
    Result := ''select Id, Nombre, Categoria, Precio from producto where vx_Estado <> 0 and upper(Nombre) like ''''%@Buscar%'''' order by Nombre'';
end;

begin
end.');

-- Viewing and saving the forms for both groups; the new data set for both; the related grids
-- are not listed in the navigator (no "Visualizar"), their buttons follow "Agregar",
-- "Modificar" and "Eliminar".
INSERT INTO permiso (vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_grupo, Tipo_objeto, Id_objeto, Codigo_funcionalidad, Habilitado, Habilitado_Web)
 WITH f(Id) AS (VALUES (2), (3), (4)), g(Id) AS (VALUES (1), (2)), c(k) AS (VALUES (1), (2))
 SELECT 1, 1, '2026-01-05 09:00:00', g.Id, 11, f.Id, c.k, 1, 0 FROM f, g, c
 UNION ALL
 SELECT 1, 1, '2026-01-05 09:00:00', g.Id, 6, 32, n.k, 1, 0
   FROM g, (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 6 UNION ALL SELECT 7) n
 UNION ALL
 SELECT 1, 1, '2026-01-05 09:00:00', 1, 6, d.Id, n.k, 1, 0
   FROM (SELECT 30 AS Id UNION ALL SELECT 31) d, (SELECT 3 AS k UNION ALL SELECT 4 UNION ALL SELECT 5) n;

COMMIT;

-- A guided sale (form 40, data set 40 of the navigator's "Ventas"): a coloured note above the
-- fields, and a customer whose choice makes the product mandatory (its change routine declares
-- it), so "Grabar" refuses a sale with a customer and no product.
BEGIN;

INSERT INTO formulario (Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_tabla, Id_imagen, Nombre, Descripcion, Datos_layout, Codigo_script)
 SELECT 40, 1, 1, '2026-01-05 09:00:00', t.Id, 0, 'Venta Guiada', 'Una venta cuyo cliente exige el producto',
  '[Lista de Componentes]
TipoComponente1=etiqueta
NombreComponente1=Etiqueta1
NombreCampo1=
TextoBoton1=
AnchoComponente1=420
AltoComponente1=22
IdConjuntoDeDatos1=0
ObligatorioCampo1=0
TextoEtiqueta1=Al elegir el cliente, el producto pasa a ser obligatorio.
ColorEtiqueta1=12648447
CampoEtiqueta1=
TipoComponente2=campo
NombreComponente2=Campo1
NombreCampo2=Fecha
TextoBoton2=
AnchoComponente2=110
AltoComponente2=21
IdConjuntoDeDatos2=0
ObligatorioCampo2=0
TipoComponente3=campo
NombreComponente3=Campo2
NombreCampo3=Id_cliente
TextoBoton3=
AnchoComponente3=300
AltoComponente3=21
IdConjuntoDeDatos3=0
ObligatorioCampo3=0
TipoComponente4=campo
NombreComponente4=Campo3
NombreCampo4=Id_producto
TextoBoton4=
AnchoComponente4=300
AltoComponente4=21
IdConjuntoDeDatos4=0
ObligatorioCampo4=0
TipoComponente5=campo
NombreComponente5=Campo4
NombreCampo5=Cantidad
TextoBoton5=
AnchoComponente5=100
AltoComponente5=21
IdConjuntoDeDatos5=0
ObligatorioCampo5=0
TipoComponente6=campo
NombreComponente6=Campo5
NombreCampo6=Monto
TextoBoton6=
AnchoComponente6=100
AltoComponente6=21
IdConjuntoDeDatos6=0
ObligatorioCampo6=0
Items=6
',
  'procedure CrearRegistro;
begin
  ConjuntoDeDatos.FieldByName(''Fecha'').AsDateTime := Date;
  ConjuntoDeDatos.FieldByName(''Cantidad'').AsInteger := 1;
end;

{ Once the sale has a customer, it needs its product. }
procedure CambioCampo2;
begin
  if ConjuntoDeDatos.FieldByName(''Id_cliente'').AsInteger <> 0 then
  begin
    vxAgregarCampoObligatorio(''Id_producto'');
    ItemCampo3.Caption := ''Producto (obligatorio)'';
  end;
end;

begin
end.'
 FROM tabla t WHERE t.Nombre = 'venta';

INSERT INTO conjunto_dato (Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_origen_dato, Id_tabla, Nombre,
  Descripcion, Sentencia_sql, Sentencias, Tipo, Cargar_inmediatamente, Grupo_acceso_rapido, Lista_formularios)
 SELECT 40, 1, 1, '2026-01-05 09:00:00', t.Id_origen_dato, t.Id, 'Ventas Guiadas', 'Las ultimas ventas; Agregar abre la venta guiada',
  'select v.Id, v.Fecha, c.Nombre as Cliente, p.Nombre as Producto, v.Cantidad, v.Monto from venta v left join cliente c on c.Id = v.Id_cliente left join producto p on p.Id = v.Id_producto where v.vx_Estado <> 0 order by v.Id desc limit 50',
  'select v.Id, v.Fecha, c.Nombre as Cliente, p.Nombre as Producto, v.Cantidad, v.Monto from <Prefijo_tablas>venta v left join <Prefijo_tablas>cliente c on c.Id = v.Id_cliente left join <Prefijo_tablas>producto p on p.Id = v.Id_producto where v.vx_Estado <> 0 order by v.Id desc limit 50',
  'SQL', 1, 'Ventas', '40'
 FROM tabla t WHERE t.Nombre = 'venta';

-- Both groups see, refresh, add and open the sales of data set 40 and see and save form 40.
INSERT INTO permiso (vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_grupo, Tipo_objeto, Id_objeto, Codigo_funcionalidad, Habilitado, Habilitado_Web)
 WITH g(Id) AS (VALUES (1), (2))
 SELECT 1, 1, '2026-01-05 09:00:00', g.Id, 6, 40, n.k, 1, 0
   FROM g, (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) n
 UNION ALL
 SELECT 1, 1, '2026-01-05 09:00:00', g.Id, 11, 40, n.k, 1, 0 FROM g, (SELECT 1 AS k UNION ALL SELECT 2) n;

COMMIT;
