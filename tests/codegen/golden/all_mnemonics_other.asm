/*(Tavrin Version 1.5 出力結果 - Z80ｱｾﾝﾌﾞﾘ言語)*/
/******************************************************************/
/* ﾜｰｸRAMｱﾄﾞﾚｽ定義*/
/******************************************************************/
RAM             equ 8000H /*ﾜｰｸRAMｴﾘｱ(4Kﾊﾞｲﾄ)の先頭ｱﾄﾞﾚｽ*/
M0              equ 8000H /*Mｴﾘｱ(M0-M7FF)*/
S0              equ 8000H+0800H /*Sｴﾘｱ(S0-S07F)*/
T0              equ 8000H+0900H /*Tｴﾘｱ(T0-T07F)*/
C0              equ 8000H+0B00H /*Cｴﾘｱ(C0-C07F)*/
WK              equ 8000H+0D00H /*作業ｴﾘｱおよび未使用ｴﾘｱ*/
/******************************************************************/
/* ﾒｲﾝﾌﾟﾛｸﾞﾗﾑ*/
/******************************************************************/
/**** 電源投入直後のｲﾆｼｬﾗｲｽﾞ後、このﾌﾟﾛｸﾞﾗﾑに飛び込むと運転を開始する ****/
ENTRY
                LD A, 0            /**** ﾜｰｸRAMｴﾘｱをｾﾞﾛｸﾘｱ ****/
                LD (RAM),A
                LD BC,0FFFH
                LD HL,RAM
                LD DE,RAM+1
                LDIR
                LD HL,S0+1EH      /**** S1E(運転1ｽｷｬﾝON)の処理 ****/
                SET 0,(HL)
                LD HL,S0+1FH      /**** S1F(常時ON)の処理 ****/
                SET 0,(HL)
/**** ﾗﾀﾞｰ図実行ﾙｰﾌﾟ(無限ﾙｰﾌﾟ) ****/
LOOP
                CALL INPREF       /**** 入力ﾘﾌﾚｯｼｭ(外部ｻﾌﾞﾙｰﾁﾝ) ****/
                LD A,(WK)         /**** S0(ﾀｲﾏ基準ｸﾛｯｸ)の処理 ****/
                LD (WK+1),A
                LD A,(S0)
                LD (WK),A
                RES 0,A            /**** 導通状態ﾚｼﾞｽﾀをOFF ****/
                SET 0,B            /**** 母線状態ﾚｼﾞｽﾀをON ****/
                LD C,0             /**** 導通状態ｽﾀｯｸをｾﾞﾛｸﾘｱ ****/
                CALL EXEC         /**** ﾗﾀﾞｰ図1ｽｷｬﾝ実行 ****/
                CALL OUTREF       /**** 出力ﾘﾌﾚｯｼｭ(外部ｻﾌﾞﾙｰﾁﾝ) ****/
                JR LOOP           /**** ﾗﾀﾞｰ図実行ﾙｰﾌﾟ先頭へｼﾞｬﾝﾌﾟ ****/
/******************************************************************/
/* ﾗﾀﾞｰ図1ｽｷｬﾝ実行ｻﾌﾞﾙｰﾁﾝ */
/******************************************************************/
EXEC

/**** Line 0 - 1 ****/
/*[LD M000]*/
                RRA
                RL C
                LD A,(M0+000H)
/*[ORNOT T07F]*/
                LD HL,T0+07FH
                LD E,(HL)
                INC E
                OR E
/*[LDNOT S01E]*/
                RRA
                RL C
                LD A,(S0+01EH)
                CPL
/*[OR C003]*/
                LD HL,C0+003H
                OR (HL)
/*[ANDSTACK]*/
                AND C
                SRL C
/*[AND M7FF]*/
                LD HL,M0+7FFH
                AND (HL)
/*[ANDNOT C07F]*/
                LD HL,C0+07FH
                LD E,(HL)
                INC E
                AND E
/*[LD M001]*/
                RRA
                RL C
                LD A,(M0+001H)
/*[OR M002]*/
                LD HL,M0+002H
                OR (HL)
/*[ORSTACK]*/
                OR C
                SRL C
/*[OUT M010]*/
                AND B
                LD (M0+010H),A

/**** Line 2 ****/
/*[LD S01F]*/
                RRA
                RL C
                LD A,(S0+01FH)
/*[OUTT T000 100]*/
                LD E,000H
                LD HL,100
                CALL OUTT
/*[LD M003]*/
                RRA
                RL C
                LD A,(M0+003H)
/*[OUTC C001 65535]*/
                LD E,001H
                LD HL,65535
                CALL OUTC
/*[LD M004]*/
                RRA
                RL C
                LD A,(M0+004H)
/*[CLRC C001]*/
                LD E,001H
                CALL CLRC
/*[LD M005]*/
                RRA
                RL C
                LD A,(M0+005H)
/*[SET M020]*/
                LD HL,M0+020H
                CALL SET
/*[LD M006]*/
                RRA
                RL C
                LD A,(M0+006H)
/*[RES M020]*/
                LD HL,M0+020H
                CALL RES
/*[LD M007]*/
                RRA
                RL C
                LD A,(M0+007H)
/*[MCS]*/
                AND B
                LD B,A
/*[LD T000]*/
                RRA
                RL C
                LD A,(T0+000H)
/*[OUT S020]*/
                AND B
                LD (S0+020H),A
/*[MCR]*/
                SET 0,B
/*[END]*/
                CALL END
                RET
/******************************************************************/
/* 命令語処理ｻﾌﾞﾙｰﾁﾝ*/
/******************************************************************/

/**** END命令ｻﾌﾞﾙｰﾁﾝ ****/

END
                LD HL,S0+10H      /**** S10(1ｽｷｬﾝ反転) ****/
                INC (HL)           /*S10を反転*/

                LD A,(WK+2)       /**** S11(10ｽｷｬﾝ反転) ****/
                INC A              /*10ｽｷｬﾝｶｳﾝﾀをｲﾝｸﾘﾒﾝﾄ*/
                LD (WK+2),A
                CP 10              /*10ｽｷｬﾝ目か?*/
                JR NZ,END1
                LD HL,S0+11H      /*10ｽｷｬﾝ目なのでS11を反転*/
                INC (HL)
                LD A,0             /*10ｽｷｬﾝｶｳﾝﾀをｸﾘｱ*/
                LD (WK+2),A
END1
                LD A,(WK+3)       /**** S12(100ｽｷｬﾝ反転)の処理 ****/
                INC A              /*100ｽｷｬﾝｶｳﾝﾀをｲﾝｸﾘﾒﾝﾄ*/
                LD (WK+3),A
                CP 100             /*100ｽｷｬﾝ目か?*/
                JR NZ,END2
                LD HL,S0+12H      /*100ｽｷｬﾝ目なのでS12を反転*/
                INC (HL)
                LD A,0             /*100ｽｷｬﾝｶｳﾝﾀをｸﾘｱ*/
                LD (WK+3),A
END2
                LD HL,(WK+4)      /**** S13(1000ｽｷｬﾝ反転)の処理 ****/
                INC HL             /*1000ｽｷｬﾝｶｳﾝﾀをｲﾝｸﾘﾒﾝﾄ*/
                LD (WK+4),HL
                LD A,3H            /*1000(=3E8H)ｽｷｬﾝ目か?*/
                CP H
                JR NZ,END3
                LD A,0E8H
                CP L
                JR NZ,END3
                LD HL,S0+13H      /*1000ｽｷｬﾝ目なのでS13を反転*/
                INC (HL)
                LD HL,0            /*1000ｽｷｬﾝｶｳﾝﾀをｸﾘｱ*/
                LD (WK+4),HL
END3
                LD HL,(WK+6)      /**** S14(10000ｽｷｬﾝ反転)の処理 ****/
                INC HL             /*10000ｽｷｬﾝｶｳﾝﾀをｲﾝｸﾘﾒﾝﾄ*/
                LD (WK+6),HL
                LD A,27H           /*10000(=2710H)ｽｷｬﾝ目か?*/
                CP H
                JR NZ,END4
                LD A,10H
                CP L
                JR NZ,END4
                LD HL,S0+14H      /*10000ｽｷｬﾝ目なのでS14を反転*/
                INC (HL)
                LD HL,0            /*10000ｽｷｬﾝｶｳﾝﾀをｸﾘｱ*/
                LD (WK+6),HL
END4
                LD HL,S0+1EH      /**** S1E(運転1ｽｷｬﾝON) ****/
                RES 0,(HL)         /*1ｽｷｬﾝ目実行以降なのでS1Eを0FF*/

                LD HL,S0+1FH      /**** S1F(常時ON) ****/
                SET 0,(HL)         /*S1Fを0N*/
                RET

/**** SET命令ｻﾌﾞﾙｰﾁﾝ ****/

SET
                BIT 0,A    /*導通状態ﾚｼﾞｽﾀがOFFなら*/
                RET Z      /*ﾘﾀｰﾝ*/
                BIT 0,B    /*母線状態ﾚｼﾞｽﾀがOFFなら*/
                RET Z      /*ﾘﾀｰﾝ*/
                SET 0,(HL) /*ｺｲﾙをON*/
                RET        /*ﾘﾀｰﾝ*/

/**** RES命令ｻﾌﾞﾙｰﾁﾝ ****/

RES
                BIT 0,A    /*導通状態ﾚｼﾞｽﾀがOFFなら*/
                RET Z      /*ﾘﾀｰﾝ*/
                BIT 0,B    /*母線状態ﾚｼﾞｽﾀがOFFなら*/
                RET Z      /*ﾘﾀｰﾝ*/
                RES 0,(HL) /*ｺｲﾙをOFF*/
                RET        /*ﾘﾀｰﾝ*/

/**** OUTT命令ｻﾌﾞﾙｰﾁﾝ ****/
OUTT
                AND B            /*A=導通状態ﾚｼﾞｽﾀ･母線状態ﾚｼﾞｽﾀ*/
                LD C,A           /*Aﾚｼﾞｽﾀ待避*/
                LD IX,T0        /*IX=ﾀｲﾏｺｲﾙｱﾄﾞﾚｽ*/
                LD D,0
                ADD IX,DE
                LD IY,T0+100H   /*IY=ﾀｲﾏ経過値ｱﾄﾞﾚｽ*/
                SLA E
                ADD IY,DE
                BIT 0,A          /*ｺｲﾙ入力(母線状態を含む)がONで*/
                JR Z,OUTT2
                LD A,(WK)       /*ﾀｲﾏ基準ｸﾛｯｸが変化したらCﾌﾗｸﾞ=1*/
                LD E,A
                LD A,(WK+1)
                XOR E
                SRL A
                CALL SUB        /*Cﾌﾗｸﾞ=1なら経過値を更新、経過値≧(<)設定値ならｺｲﾙをON(OFF)*/
                LD A,C           /*Aﾚｼﾞｽﾀ復帰*/
                RET              /*ﾘﾀｰﾝ*/
OUTT2
                LD (IY),0        /*ｺｲﾙへの入力がOFFなので経過値をｸﾘｱ*/
                LD (IY+1),0
                RES 0,(IX)       /*ｺｲﾙをOFF*/
                LD A,C           /*Aﾚｼﾞｽﾀ復帰*/
                RET              /*ﾘﾀｰﾝ*/

/**** OUTC命令ｻﾌﾞﾙｰﾁﾝ ****/

OUTC
                AND B            /*A=導通状態ﾚｼﾞｽﾀ･母線状態ﾚｼﾞｽﾀ*/
                LD C,A           /*Aﾚｼﾞｽﾀ待避*/
                LD IX,C0         /*IX=ｶｳﾝﾀｺｲﾙｱﾄﾞﾚｽ*/
                LD D,0
                ADD IX,DE
                LD IY,C0+100H    /*IY=ｶｳﾝﾀ経過値ｱﾄﾞﾚｽ*/
                SLA E
                ADD IY,DE
                BIT 2,(IX)        /*ｶｳﾝﾀｸﾘｱｺｲﾙ入力がOFFで*/
                JR NZ,OUTC5
                BIT 1,(IX)        /*立ち上りｴｯｼﾞならCﾌﾗｸﾞ=1*/
                JR NZ,OUTC1
                BIT 0,A
                JR Z,OUTC1
                SCF               /*Cﾌﾗｸﾞ=1*/
                JR OUTC2
OUTC1
                SCF               /*Cﾌﾗｸﾞ=0*/
                CCF
OUTC2
                CALL SUB        /*Cﾌﾗｸﾞ=1なら経過値を更新、経過値≧(<)設定値ならｺｲﾙをON(OFF)*/
OUTC3
                LD A,C           /*Aﾚｼﾞｽﾀ復帰*/
                BIT 0,A          /*次回ｽｷｬﾝのためにｶｳﾝﾀｺｲﾙ入力値を保存*/
                JR Z,OUTC4
                SET 1,(IX)
                RET              /*ﾘﾀｰﾝ*/
OUTC4
                RES 1,(IX)
                RET              /*ﾘﾀｰﾝ*/
OUTC5
                LD (IY),0        /*ｸﾘｱｺｲﾙ入力がONなので経過値をｸﾘｱ*/
                LD (IY+1),0
                SCF              /*Cﾌﾗｸﾞ=0*/
                CCF
                JR OUTC2        /*経過値、コイル更新ｻﾌﾞﾙｰﾁﾝへ*/

/**** CLRC命令ｻﾌﾞﾙｰﾁﾝ ****/

CLRC
                AND B            /*A=導通状態ﾚｼﾞｽﾀ･母線状態ﾚｼﾞｽﾀ*/
                LD C,A           /*Aﾚｼﾞｽﾀ待避*/
                LD IX,C0        /*IX=ｶｳﾝﾀｺｲﾙｱﾄﾞﾚｽ*/
                LD D,0
                ADD IX,DE
                BIT 0,A          /*導通状態ﾚｼﾞｽﾀ･母線状態ﾚｼﾞｽﾀがONで*/
                JR Z,CLRC1
                SET 2,(IX)       /*ｸﾘｱﾌﾗｸﾞをON*/
                LD A,C           /*Aﾚｼﾞｽﾀ復帰*/
                RET
CLRC1
                RES 2,(IX)       /*導通状態ﾚｼﾞｽﾀ･母線状態ﾚｼﾞｽﾀがOFFなのでｸﾘｱﾌﾗｸﾞOFF*/
                LD A,C           /*Aﾚｼﾞｽﾀ復帰*/
                RET

/**** 共通ｻﾌﾞﾙｰﾁﾝ ****/

SUB
                LD E,(IY)        /*DE=経過値*/
                LD D,(IY+1)
                JR NC,SUB2      /*経過値のｲﾝｸﾘﾒﾝﾄが必要で*/
                LD A,0FFH        /*かつ経過値≠65535なら*/
                CP E
                JR NZ,SUB1
                CP D
                JR Z,SUB2
SUB1
                INC DE           /*経過値をｲﾝｸﾘﾒﾝﾄ*/
                LD (IY),E
                LD (IY+1),D
SUB2
                SCF              /*経過値と設定値(HL)を比較*/
                CCF
                EX DE,HL
                SBC HL,DE
                JR C,SUB3
                SET 0,(IX)       /*経過値≧設定値なのでｺｲﾙをON*/
                RET
SUB3
                RES 0,(IX)       /*経過値<設定値なのでｺｲﾙをOFF*/
                RET
