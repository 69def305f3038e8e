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
   CASE k % 4 WHEN 0 THEN 'Norte' WHEN 1 THEN 'Centro' WHEN 2 THEN 'Sur' ELSE 'Austral' END,
   CASE k % 6 WHEN 0 THEN 'Antofagasta' WHEN 1 THEN 'Santiago' WHEN 2 THEN 'Concepción'
     WHEN 3 THEN 'Valparaíso' WHEN 4 THEN 'Temuco' ELSE 'Punta Arenas' END,
   date('2020-01-01', '+' || (k * 7) || ' days')
 FROM n;

INSERT INTO producto (vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Nombre, Categoria, Precio)
 WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 40)
 SELECT 1, 1, '2026-01-05 09:00:00',
   'Producto ' || substr('00' || k, -2),
   CASE k % 3 WHEN 0 THEN 'Repuestos' WHEN 1 THEN 'Equipos' ELSE 'Servicios' END,
   round(1000 + (k * 7919) % 90000, 0)
 FROM n;

INSERT INTO venta (vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Fecha, Id_cliente, Id_producto, Cantidad, Monto)
 WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 5000)
 SELECT 1, 1, '2026-01-05 09:00:00',
   date('2025-01-01', '+' || (k % 365) || ' days'),
   1 + (k * 37) % 200,
   1 + (k * 13) % 40,
   1 + k % 9,
   (1 + k % 9) * (SELECT Precio FROM producto WHERE Id = 1 + (k * 13) % 40)
 FROM n;

COMMIT;
