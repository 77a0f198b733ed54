/* The delivery notes an open economic settlement has in its lists: a note
   is in one open settlement at a time, so two clerks never gather the same
   note. A settlement's rows go when its lists are emptied or it is closed. */
CREATE TABLE REPARTOSLIQUIDACIONALBARANES (
  IDALBARANESVENTA      INTEGER NOT NULL,
  IDREPARTOSLIQUIDACION INTEGER NOT NULL,
  USUARIO               INTEGER,
  FECHA                 DATE,
  CONSTRAINT PKREPARTOSLIQUIDACIONALBARANES PRIMARY KEY (IDALBARANESVENTA)
)
