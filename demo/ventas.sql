-- Sample business tables of the demo workspace (data source 4), a few thousand rows made by
-- recursive queries so that every run gives the same data.

BEGIN;

CREATE TABLE cliente (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Nombre VARCHAR(100), Region VARCHAR(50), Ciudad VARCHAR(50), Fecha_alta DATE);

CREATE TABLE producto (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Nombre VARCHAR(100), Categoria VARCHAR(50), Precio REAL);

CREATE TABLE venta (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Fecha DATE, Id_cliente INTEGER, Id_producto INTEGER, Cantidad INTEGER, Monto REAL);

INSERT INTO cliente (vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Nombre, Region, Ciudad, Fecha_alta)
 WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 200)
 SELECT 1, 1, '2026-01-05 09:00:00',
   'Cliente ' || substr('000' || k, -3),
   CASE (k % 12) % 4 WHEN 0 THEN 'Norte' WHEN 1 THEN 'Centro' WHEN 2 THEN 'Sur' ELSE 'Austral' END,
   CASE k % 12 WHEN 0 THEN 'Antofagasta' WHEN 1 THEN 'Santiago' WHEN 2 THEN 'Concepción' WHEN 3 THEN 'Punta Arenas'
     WHEN 4 THEN 'Iquique' WHEN 5 THEN 'Rancagua' WHEN 6 THEN 'Temuco' WHEN 7 THEN 'Coyhaique'
     WHEN 8 THEN 'La Serena' WHEN 9 THEN 'Valparaíso' WHEN 10 THEN 'Valdivia' ELSE 'Puerto Natales' END,
   date('2020-01-01', '+' || (k * 7) || ' days')
 FROM n;

-- The same 60 products, categories and prices as the sale lines of venta_detalle.
INSERT INTO producto (vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Nombre, Categoria, Precio)
 WITH RECURSIVE n(p) AS (SELECT 0 UNION ALL SELECT p + 1 FROM n WHERE p < 59)
 SELECT 1, 1, '2026-01-05 09:00:00',
   'Producto ' || substr('0' || (p + 1), -2),
   CASE p % 4 WHEN 0 THEN 'Repuestos' WHEN 1 THEN 'Equipos' WHEN 2 THEN 'Servicios' ELSE 'Insumos' END,
   round(500 + (p * 7919) % 49500, 0)
 FROM n;

INSERT INTO venta (vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Fecha, Id_cliente, Id_producto, Cantidad, Monto)
 WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 5000)
 SELECT 1, 1, '2026-01-05 09:00:00',
   date('2025-01-01', '+' || (k % 365) || ' days'),
   1 + (k * 37) % 200,
   1 + (k * 13) % 60,
   1 + k % 9,
   (1 + k % 9) * (SELECT Precio FROM producto WHERE Id = 1 + (k * 13) % 60)
 FROM n;

COMMIT;
